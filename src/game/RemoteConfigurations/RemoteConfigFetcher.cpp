/*
 * Answers each read with the caller's default and a warning, keeping no state and asking no
 * service.
 */
#include "game/RemoteConfigurations/RemoteConfigFetcher.h"

#include <spdlog/spdlog.h>

namespace Tarvik::RemoteConfigurations
{

RemoteConfigFetcher::RemoteConfigFetcher()
{
    spdlog::info("[RemoteConfig] No remote-configuration service in this build; defaults are used.");
}

std::string RemoteConfigFetcher::GetValue(const std::string& key, const std::string& defaultValue)
{
    // An empty key gets its own message, since the general warning below would only quote a blank
    // name.
    if (key.empty())
    {
        spdlog::warn("[RemoteConfig] Aborting: Attempting to load remote data for a null object.");
        return defaultValue;
    }
    spdlog::warn(
        "[RemoteConfig] Remote value '{}' asked for before the remote configuration was initialised.", key);
    return defaultValue;
}

} // namespace Tarvik::RemoteConfigurations
