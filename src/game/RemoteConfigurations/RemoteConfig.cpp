/*
 * Keeps a single record in memory and mirrors it to the preferences as JSON. Instance reaches it
 * through the installed LoadedRemoteConfig, which loads on the first Get and hands out the same
 * reference afterwards. Changing GroupName alters memory only, so a caller must follow it with
 * Save.
 */
#include "game/RemoteConfigurations/RemoteConfig.h"

#include "engine/core/Installed.h"
#include "engine/storage/JsonReader.h"
#include "game/Common/Prefs.h"

namespace Tarvik::RemoteConfigurations
{

RemoteConfig& LoadedRemoteConfig::Get()
{
    if (!record)
    {
        Common::Prefs::LoadRecord(Common::Prefs::REMOTE_CONFIG_KEY, Common::Prefs::REMOTE_CONFIG_CORRUPT_KEY,
                                  [this](const nlohmann::ordered_json& json) {
                                      record = RemoteConfig::FromJson(json, Common::Prefs::REMOTE_CONFIG_KEY);
                                  });
        // Still empty when the callback above did not fill it; saving the default at once means
        // the next launch finds a stored record.
        if (!record)
        {
            record = RemoteConfig{RemoteConfig::DEFAULT_GROUP_NAME};
            record->Save();
        }
    }
    return *record;
}

RemoteConfig& RemoteConfig::Instance()
{
    return Engine::Installed<LoadedRemoteConfig>::Require().Get();
}

void RemoteConfig::Save() const
{
    Common::Prefs::SaveRecord(Common::Prefs::REMOTE_CONFIG_KEY, ToJson());
}

nlohmann::ordered_json RemoteConfig::ToJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["GroupName"] = GroupName;
    return json;
}

RemoteConfig RemoteConfig::FromJson(const nlohmann::ordered_json& json, const std::string& source)
{
    Engine::JsonReader reader(json, source);
    return RemoteConfig{reader.StringOr("GroupName", DEFAULT_GROUP_NAME)};
}

} // namespace Tarvik::RemoteConfigurations
