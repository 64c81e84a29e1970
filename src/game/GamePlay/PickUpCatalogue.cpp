#include "game/GamePlay/PickUpCatalogue.h"

namespace Tarvik::Core::Bonuses
{

std::map<std::string, PickUpInfo, std::less<>>& PickUpCatalogue::Entries()
{
    static std::map<std::string, PickUpInfo, std::less<>> entries;
    return entries;
}

std::shared_ptr<const Configuration::PickUpConfigs>& PickUpCatalogue::Configs()
{
    static std::shared_ptr<const Configuration::PickUpConfigs> configs;
    return configs;
}

void PickUpCatalogue::Register(PickUpInfo info)
{
    auto& entries = Entries();
    std::string key = info.name;
    entries.insert_or_assign(std::move(key), std::move(info));
}

const PickUpInfo* PickUpCatalogue::Find(std::string_view name)
{
    const auto& entries = Entries();
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

void PickUpCatalogue::SetConfigs(std::shared_ptr<const Configuration::PickUpConfigs> configs)
{
    Configs() = std::move(configs);
}

std::shared_ptr<const Configuration::PickUpConfig> PickUpCatalogue::FindConfig(std::string_view name)
{
    const auto& configs = Configs();
    return configs ? configs->Find(name) : nullptr;
}

void PickUpCatalogue::Clear()
{
    Entries().clear();
    Configs().reset();
}

} // namespace Tarvik::Core::Bonuses
