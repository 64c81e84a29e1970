#pragma once
// JSON records in the key-value settings store: the player profile under "PlayerData" and the remote
// configuration record under "RemoteConfig".

#include <memory>
#include <optional>

namespace Engine
{
class SettingsStore;
}
namespace Tarvik::Model
{
class Player;
}
namespace Tarvik::RemoteConfigurations
{
struct RemoteConfig;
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

    /// The store every operation reads and writes; set by the app at start-up (not owned; null
    /// detaches). Without a store the operations throw std::logic_error.
    static void SetStore(Engine::SettingsStore* store);
    /// The store set by SetStore, or null.
    static Engine::SettingsStore* Store() { return store; }

    /// The stored profile; null when none is stored (missing or empty), or when the stored text is not
    /// a readable profile (that text is then kept under PLAYER_DATA_CORRUPT_KEY and an error logged).
    static std::unique_ptr<Model::Player> LoadPlayer();
    /// Writes the profile's JSON text under PLAYER_DATA_KEY.
    static void SavePlayer(const Model::Player& player);
    /// The stored remote configuration record, or nothing (an unreadable one is kept aside likewise).
    static std::optional<RemoteConfigurations::RemoteConfig> LoadRemoteConfig();
    /// Writes the record's JSON text under REMOTE_CONFIG_KEY.
    static void SaveRemoteConfig(const RemoteConfigurations::RemoteConfig& remoteConfig);

private:
    static Engine::SettingsStore& Require();
    inline static Engine::SettingsStore* store = nullptr;
};

} // namespace Tarvik::Common
