/*
 * Runs each load as a coroutine on the backend's scheduler and answers value reads from what the
 * service has activated. The constructor and the reconnect notice both go through StartLoad, so a
 * load that ended early or threw is tried again only at the next reconnect. A load that gets
 * through its fetch sets initialized and then raises the event. Until then ValueText refuses to
 * read, which makes GetValue fall back to its default.
 */
#include "game/RemoteConfigurations/FirebaseRemoteConfig.h"

#include "engine/core/Installed.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "game/Common/ConnectionState.h"
#include "game/RemoteConfigurations/RemoteConfigBackend.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Tarvik::RemoteConfigurations
{

FirebaseRemoteConfig::FirebaseRemoteConfig() : backend(Engine::Installed<RemoteConfigBackend>::Require())
{
    // Subscribed before the service check below, so a service attached after construction still
    // gets a load at the next reconnect.
    if (Common::ConnectionState* connection = Engine::Installed<Common::ConnectionState>::Get())
    {
        connectionRestored =
            Engine::Subscription<>(connection->ConnectionRestored, [this] { PingerOnConnectionRestored(); });
    }
    if (backend.Service() == nullptr || backend.Scheduler() == nullptr)
    {
        spdlog::info("[{}] No remote-configuration service in this run; defaults are used.", SERVICE_TAG);
        return;
    }
    StartLoad();
}

FirebaseRemoteConfig::~FirebaseRemoteConfig()
{
    // The running coroutine holds a raw pointer to this object, so its tasks must be stopped
    // before the members go.
    if (Engine::Scheduler* scheduler = backend.Scheduler())
    {
        scheduler->StopOwnedBy(this);
    }
}

void FirebaseRemoteConfig::StartLoad()
{
    // Checked on each call because Attach can set or clear both pointers between two reconnects.
    if (Engine::Scheduler* scheduler = backend.Scheduler();
        scheduler != nullptr && backend.Service() != nullptr)
    {
        // The second argument names the owner; it is what StopOwnedBy(this) in the destructor
        // matches.
        scheduler->Start(LoadRemoteConfig(this), this);
    }
}

void FirebaseRemoteConfig::PingerOnConnectionRestored()
{
    StartLoad();
}

Engine::Task<void> FirebaseRemoteConfig::LoadRemoteConfig(FirebaseRemoteConfig* self)
{
    // The task belongs to self and is stopped when self goes, so self is valid after every await.
    try
    {
        // A missing check leaves this false, so the load ends before any fetch, without an event
        // or a log line of its own.
        bool usable = false;
        if (self->backend.checkConnection != nullptr)
        {
            usable = co_await self->backend.checkConnection();
        }
        if (!usable)
        {
            co_return;
        }
        // The returned bool is only logged inside; a false result still counts as a completed
        // load, and only an exception skips the two steps below.
        co_await self->FetchDataAsync();
        // Tasks resume on the main thread: the handlers of the event run there.
        self->initialized = true;
        // Comes after initialized is set, because handlers read values at once (AbTestController
        // calls GetValue in its handler) and would otherwise get their defaults.
        self->DataFetchCompleted.Raise(*self);
    }
    catch (const std::exception& error)
    {
        self->ReportLoadError(error);
    }
}

Engine::Task<bool> FirebaseRemoteConfig::FetchDataAsync()
{
    spdlog::debug("[{}] Fetching data from server", SERVICE_TAG);
    const bool result = co_await backend.Service()->FetchAndActivate();
    spdlog::debug("[{}] Fetching data finished with result: {}", SERVICE_TAG, result ? "True" : "False");
    co_return result;
}

void FirebaseRemoteConfig::ReportLoadError(const std::exception& error) const
{
    // With no ConnectionState installed the report says "connection: False".
    const Common::ConnectionState* connection = Engine::Installed<Common::ConnectionState>::Get();
    const bool connected = connection != nullptr && connection->IsConnected();
    const std::string group = fmt::format("{} RC. connection: {}. {}", backend.platformTag,
                                          connected ? "True" : "False", error.what());
    const double time = backend.Scheduler() ? backend.Scheduler()->GetTime().TimeSinceStart() : 0.0;
    const std::string message = fmt::format("Time: {}", time);
    if (backend.reportError != nullptr)
    {
        backend.reportError(group, message, &error);
    }
    else
    {
        spdlog::error("[{}] {}. Exception: {}", group, message, error.what());
    }
}

std::optional<std::string> FirebaseRemoteConfig::ValueText(const std::string& key, const char* typeName)
{
    if (key.empty())
    {
        spdlog::warn("[{}] Aborting: Attempting to load remote data for a null object.", SERVICE_TAG);
        return std::nullopt;
    }
    if (!initialized)
    {
        spdlog::warn("[{}] Remote value '{}' asked for before the remote configuration was initialised.",
                     SERVICE_TAG, key);
        return std::nullopt;
    }
    // The service may have been detached since the load, so a null one is treated like a key
    // without a value.
    std::string text = backend.Service() ? backend.Service()->GetValue(key) : std::string();
    // Empty text means "not found", so a key set to an empty text remotely also yields the
    // default.
    if (text.empty())
    {
        spdlog::debug("[{}] remote variable '{}' with type '{}' not found from server!", SERVICE_TAG, key,
                      typeName);
        return std::nullopt;
    }
    spdlog::debug("[{}] remote variable '{}' = {}. Type: {}", SERVICE_TAG, key, text, typeName);
    return text;
}

} // namespace Tarvik::RemoteConfigurations
