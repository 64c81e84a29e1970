#pragma once
// What the remote configuration fetcher works with, handed over by the app's wiring: the
// remote-configuration service, the scheduler its loads run on, the app platform's check and the error
// report (both live in the analytics services above this folder, so they come in as calls). With no
// service attached no load completes and every value is its default.

#include "engine/core/Task.h"

#include <exception>
#include <string>

namespace Engine
{
class Scheduler;
}
namespace Sdk::RemoteConfig
{
class RemoteConfigService;
}

namespace Tarvik::RemoteConfigurations
{

/// The run's remote-configuration service and the calls the fetcher makes, owned by the wiring.
class RemoteConfigBackend
{
public:
    /// Whether the app platform is usable (answers on the main thread).
    using ConnectionCheck = Engine::Task<bool> (*)();
    /// An error report: group, message and the exception (may be null).
    using ErrorReport = void (*)(const std::string& group, const std::string& message,
                                 const std::exception* exception);

    /// The fetcher's loads use `service` on `scheduler` from now on (neither owned; both must stay while
    /// attached); nulls detach them.
    void Attach(Sdk::RemoteConfig::RemoteConfigService* value, Engine::Scheduler* onScheduler)
    {
        service = value;
        scheduler = onScheduler;
    }

    /// The attached service, or null.
    Sdk::RemoteConfig::RemoteConfigService* Service() const { return service; }
    /// The scheduler of the loads, or null.
    Engine::Scheduler* Scheduler() const { return scheduler; }

    ConnectionCheck checkConnection = nullptr; ///< null: the platform counts as not usable
    ErrorReport reportError = nullptr;         ///< null: errors are only logged
    std::string platformTag = "AppPlatform";   ///< the app platform's tag, first in the error group

private:
    Sdk::RemoteConfig::RemoteConfigService* service = nullptr;
    Engine::Scheduler* scheduler = nullptr;
};

} // namespace Tarvik::RemoteConfigurations
