/*
 * Matches the name exactly, case included, and returns a pointer that shares ownership of the
 * stored settings.
 */
#include "game/Configuration/PickUpConfigs.h"

namespace Tarvik::Configuration
{

std::shared_ptr<const PickUpConfig> PickUpConfigs::Find(std::string_view name) const
{
    if (name == GLOVES_CONFIG)
    {
        return gloves;
    }
    if (name == ROCKET_LAUNCHER_CONFIG)
    {
        return rocketLauncher;
    }
    return nullptr;
}

} // namespace Tarvik::Configuration
