#pragma once
// The last activated remote values, kept in the key-value settings store so that the next start uses
// them before (or without) a fetch.

#include "sdk/remoteconfig/ConfigValues.h"

#include <optional>
#include <string>

namespace Engine
{
class SettingsStore;
}

namespace Sdk::RemoteConfig
{

/// One cached copy: the values and the version tag the service gave them.
struct CachedConfig
{
    std::string ETag;    ///< the service's tag of the document, empty when it sent none
    ConfigValues Values; ///< the activated values
};

/// Key of the cached copy in the settings store.
inline constexpr const char* CACHE_KEY = "RemoteConfigCache";
/// Key under which an unreadable cached copy is kept aside (the latest one only).
inline constexpr const char* CACHE_CORRUPT_KEY = "RemoteConfigCache.corrupt";

/// The cached copy, or nothing when none is stored. An unreadable one is moved to CACHE_CORRUPT_KEY
/// with an error line, and nothing is returned.
std::optional<CachedConfig> LoadCachedConfig(Engine::SettingsStore& store);
/// Stores the copy under CACHE_KEY, replacing the previous one.
void SaveCachedConfig(Engine::SettingsStore& store, const CachedConfig& cached);

} // namespace Sdk::RemoteConfig
