#pragma once
// JSON records in the key-value settings store: the player profile under "PlayerData" and the remote
// configuration record under "RemoteConfig". Prefs stores and loads the JSON text of a record by key;
// each record reads and writes its own fields. The calls use the settings store the app's wiring
// installed (Engine::Installed<Engine::SettingsStore>).

#include <nlohmann/json.hpp>

#include <functional>

namespace Engine
{
class SettingsStore;
}

namespace Tarvik::Common
{

class Prefs
{
public:
    /// Key of the player profile.
    static constexpr const char* PLAYER_DATA_KEY = "PlayerData";
    /// Key under which an unreadable profile text is kept aside (the latest one only).
    static constexpr const char* PLAYER_DATA_CORRUPT_KEY = "PlayerData.corrupt";
    /// Key of the remote configuration record.
    static constexpr const char* REMOTE_CONFIG_KEY = "RemoteConfig";
    /// Key under which an unreadable remote configuration text is kept aside.
    static constexpr const char* REMOTE_CONFIG_CORRUPT_KEY = "RemoteConfig.corrupt";

    /// The installed store, or null.
    static Engine::SettingsStore* Store();

    /// Hands the JSON stored under `key` to `read` and returns true; false when nothing is stored, or when
    /// the stored text is empty, is not JSON or `read` throws Engine::DataError: that text is then kept
    /// under `asideKey` and an error logged. Without a store: std::logic_error.
    static bool LoadRecord(const char* key, const char* asideKey,
                           const std::function<void(const nlohmann::ordered_json&)>& read);
    /// Writes the record's JSON text under `key`: queued on the installed Engine::SettingsWriter when there
    /// is one (the app's wiring), else committed before the call returns. Without a store:
    /// std::logic_error.
    static void SaveRecord(const char* key, const nlohmann::ordered_json& record);
    /// Deletes every stored key after the saves still queued on the writer have landed, so none of them
    /// brings a deleted key back; false without a store.
    static bool DeleteAll();
};

} // namespace Tarvik::Common
