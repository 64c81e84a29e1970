#include "game/Common/Prefs.h"

#include "engine/storage/JsonRecord.h"
#include "engine/storage/SettingsStore.h"
#include "game/Model/Player.h"
#include "game/RemoteConfigurations/RemoteConfig.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

namespace Tarvik::Common
{
namespace
{

// A stored text that cannot be read must not keep the game from starting: it is moved aside (so it
// can still be looked at or repaired by hand) and the caller starts from a fresh record, which its
// next save writes over the broken one. Only the latest broken text is kept.
template <typename Read>
auto ReadOrSetAside(Engine::SettingsStore& store, const char* key, const char* asideKey, Read read)
    -> decltype(read(std::declval<const nlohmann::ordered_json&>()))
{
    const std::string text = store.GetString(key, "");
    if (text.empty())
    {
        return {};
    }
    try
    {
        return read(Engine::ParseJsonText(text, key));
    }
    catch (const Engine::DataError& error)
    {
        store.SetString(asideKey, text);
        spdlog::error("[Prefs] The stored \"{}\" could not be read ({}); it is kept under \"{}\" and a new "
                      "record is used.",
                      key, error.what(), asideKey);
        return {};
    }
}

} // namespace

void Prefs::SetStore(Engine::SettingsStore* value)
{
    store = value;
}

Engine::SettingsStore& Prefs::Require()
{
    if (store == nullptr)
    {
        throw std::logic_error("[Prefs] No settings store: Prefs::SetStore must be called at start-up.");
    }
    return *store;
}

std::unique_ptr<Model::Player> Prefs::LoadPlayer()
{
    return ReadOrSetAside(Require(), PLAYER_DATA_KEY, PLAYER_DATA_CORRUPT_KEY,
                          [](const nlohmann::ordered_json& json)
                          { return Model::Player::FromJson(json, PLAYER_DATA_KEY); });
}

void Prefs::SavePlayer(const Model::Player& player)
{
    Require().SetString(PLAYER_DATA_KEY, Engine::WriteJson(player.ToJson()));
}

std::optional<RemoteConfigurations::RemoteConfig> Prefs::LoadRemoteConfig()
{
    return ReadOrSetAside(
        Require(), REMOTE_CONFIG_KEY, REMOTE_CONFIG_CORRUPT_KEY,
        [](const nlohmann::ordered_json& json) -> std::optional<RemoteConfigurations::RemoteConfig>
        { return RemoteConfigurations::RemoteConfig::FromJson(json, REMOTE_CONFIG_KEY); });
}

void Prefs::SaveRemoteConfig(const RemoteConfigurations::RemoteConfig& remoteConfig)
{
    Require().SetString(REMOTE_CONFIG_KEY, Engine::WriteJson(remoteConfig.ToJson()));
}

} // namespace Tarvik::Common
