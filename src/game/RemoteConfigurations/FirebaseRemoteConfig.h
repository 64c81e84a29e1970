#pragma once
// The remote configuration fetcher: at creation, and again after every reconnect from the no-internet
// popup, it checks that the app platform is usable, fetches and activates the service's values and
// raises DataFetchCompleted. Values are read with GetValue (IDataFetcher). The service, its scheduler
// and the platform check come from the installed RemoteConfigBackend.

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/RemoteConfigurations/IDataFetcher.h"

#include <exception>
#include <optional>
#include <string>

namespace Tarvik::RemoteConfigurations
{

class RemoteConfigBackend;

class FirebaseRemoteConfig : public IDataFetcher
{
public:
    /// Subscribes to the reconnect notice and starts the first load without waiting for it. With no
    /// service attached to the backend it says so once and never completes a fetch.
    FirebaseRemoteConfig();
    /// Stops the loads still running.
    ~FirebaseRemoteConfig() override;
    FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
    FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;

    /// True once a load has completed.
    bool Initialized() const { return initialized; }

protected:
    /// Steps 1 to 4 of GetValue: an empty key, a read before the first completed load, a key without
    /// value each log a line and answer nothing; a value is logged and answered.
    std::optional<std::string> ValueText(const std::string& key, const char* typeName) override;

private:
    static Engine::Task<void> LoadRemoteConfig(FirebaseRemoteConfig* self);
    Engine::Task<bool> FetchDataAsync();
    void PingerOnConnectionRestored();
    void StartLoad();
    void ReportLoadError(const std::exception& error) const;

    RemoteConfigBackend& backend;
    bool initialized = false;
    Engine::Subscription<> connectionRestored;
};

} // namespace Tarvik::RemoteConfigurations
