#include "game/RemoteConfigurations/RemoteConfig.h"

#include "engine/storage/JsonReader.h"
#include "game/Common/Prefs.h"

#include <optional>

namespace Tarvik::RemoteConfigurations
{
namespace
{

std::optional<RemoteConfig> instance;

} // namespace

RemoteConfig& RemoteConfig::Instance()
{
    if (!instance)
    {
        instance = Common::Prefs::LoadRemoteConfig();
        if (!instance)
        {
            instance = RemoteConfig{DEFAULT_GROUP_NAME};
            instance->Save();
        }
    }
    return *instance;
}

void RemoteConfig::Forget()
{
    instance.reset();
}

void RemoteConfig::Save() const
{
    Common::Prefs::SaveRemoteConfig(*this);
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
