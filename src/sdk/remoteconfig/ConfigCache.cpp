/*
 * Keeps the last remote configuration and its ETag as one JSON text in the settings store. Loading
 * gives nothing both when no copy exists and when it cannot be read, so callers handle one case.
 */
#include "sdk/remoteconfig/ConfigCache.h"

#include "engine/storage/SettingsStore.h"
#include "sdk/remoteconfig/ConfigDocument.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace Sdk::RemoteConfig
{

std::optional<CachedConfig> LoadCachedConfig(Engine::SettingsStore& store)
{
    if (!store.HasKey(CACHE_KEY))
    {
        return std::nullopt;
    }
    const std::string text = store.GetString(CACHE_KEY);
    try
    {
        const nlohmann::json json = nlohmann::json::parse(text);
        CachedConfig cached;
        cached.ETag = json.at("ETag").get<std::string>();
        // Dumped back to text because ParseConfigDocument takes text. Its exceptions, like those
        // for bad JSON or a missing member, lead to the handler below.
        cached.Values = ParseConfigDocument(json.at("Values").dump(), CACHE_KEY);
        return cached;
    }
    catch (const std::exception& error)
    {
        // Kept aside, not dropped: whoever looks into a broken copy later finds it as it was.
        store.SetString(CACHE_CORRUPT_KEY, text);
        // Removed only after the copy is set, so the next load finds no key.
        store.DeleteKey(CACHE_KEY);
        spdlog::error("[RemoteConfig] The cached values under '{}' are unreadable ({}); kept under '{}'",
                      CACHE_KEY, error.what(), CACHE_CORRUPT_KEY);
        return std::nullopt;
    }
}

void SaveCachedConfig(Engine::SettingsStore& store, const CachedConfig& cached)
{
    nlohmann::ordered_json json;
    json["ETag"] = cached.ETag;
    json["Values"] = cached.Values;
    store.SetString(CACHE_KEY, json.dump());
}

} // namespace Sdk::RemoteConfig
