/*
 * Stores pickup values in a name-keyed map beside one shared set of booster settings. The static
 * catalogue calls forward to the installed registry, so one must be installed before they are
 * used.
 */
#include "game/GamePlay/PickUpCatalogue.h"

#include "engine/core/Installed.h"

namespace Tarvik::Core::Bonuses
{

void PickUpRegistry::Register(PickUpInfo info)
{
    // The key is copied out first because info is moved from in the next statement.
    std::string key = info.name;
    entries.insert_or_assign(std::move(key), std::move(info));
}

const PickUpInfo* PickUpRegistry::Find(std::string_view name) const
{
    const auto it = entries.find(name);
    // The pointer refers to the map's own entry, so registering the same name again changes the
    // values seen through it.
    return it == entries.end() ? nullptr : &it->second;
}

void PickUpRegistry::SetConfigs(std::shared_ptr<const Configuration::PickUpConfigs> value)
{
    configs = std::move(value);
}

std::shared_ptr<const Configuration::PickUpConfig> PickUpRegistry::FindConfig(std::string_view name) const
{
    return configs ? configs->Find(name) : nullptr;
}

void PickUpCatalogue::Register(PickUpInfo info)
{
    Engine::Installed<PickUpRegistry>::Require().Register(std::move(info));
}

const PickUpInfo* PickUpCatalogue::Find(std::string_view name)
{
    return Engine::Installed<PickUpRegistry>::Require().Find(name);
}

void PickUpCatalogue::SetConfigs(std::shared_ptr<const Configuration::PickUpConfigs> configs)
{
    Engine::Installed<PickUpRegistry>::Require().SetConfigs(std::move(configs));
}

std::shared_ptr<const Configuration::PickUpConfig> PickUpCatalogue::FindConfig(std::string_view name)
{
    return Engine::Installed<PickUpRegistry>::Require().FindConfig(name);
}

} // namespace Tarvik::Core::Bonuses
