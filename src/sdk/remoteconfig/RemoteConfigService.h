#pragma once
// The remote-configuration service: a JSON document of keys and text values, fetched over HTTP from
// the configured address and activated, with its last copy kept in the settings store for the next
// start. Fetches run as async tasks over the engine's HTTP client and never hold up a frame.

#include "engine/core/Task.h"
#include "sdk/remoteconfig/ConfigValues.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"

#include <stdexcept>
#include <string>

namespace Engine
{
class HttpClient;
class SettingsStore;
} // namespace Engine

namespace Sdk::RemoteConfig
{

/// A fetch that brought no usable document; the message says why (refused, time limit, status,
/// size, a document that does not read).
class RemoteConfigFetchError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Values by key from the service, the cached copy or the defaults, in that order. Main thread only.
class RemoteConfigService
{
public:
    /// `client` (pumped on the scene whose scheduler runs the fetches) and `store` (null = no cached
    /// copy) are not owned and must outlive the service. Activates the cached copy when there is one.
    RemoteConfigService(Engine::HttpClient& client, Engine::SettingsStore* store,
                        RemoteConfigSettings settings);
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    /// Values answered for keys that no activated document holds.
    void SetDefaults(ConfigValues defaults) { this->defaults = std::move(defaults); }
    /// Fetches the document and activates it. True when new values were activated; false when nothing
    /// changed (the service said the cached copy is current, or no address is configured). Throws
    /// RemoteConfigFetchError when the fetch fails; the active values then stay. Stop the task before
    /// the service goes away.
    Engine::Task<bool> FetchAndActivate();

    /// The active value of key, else its default, else empty.
    std::string GetValue(const std::string& key) const;
    /// The activated values (fetched now or cached from an earlier run).
    const ConfigValues& ActiveValues() const { return active; }
    /// Version tag of the active document, empty when none.
    const std::string& ETag() const { return etag; }
    /// The settings it was made with.
    const RemoteConfigSettings& Settings() const { return settings; }

private:
    void Activate(std::string newTag, ConfigValues values);

    Engine::HttpClient& client;
    Engine::SettingsStore* store;
    RemoteConfigSettings settings;
    ConfigValues defaults;
    ConfigValues active;
    std::string etag;
};

} // namespace Sdk::RemoteConfig
