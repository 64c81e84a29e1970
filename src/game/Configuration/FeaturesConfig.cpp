/*
 * Filters pickup templates by the player's level, through a lookup map rebuilt on each call.
 */
#include "game/Configuration/FeaturesConfig.h"

#include <map>

namespace Tarvik::Configuration
{

std::vector<std::string> FeaturesConfig::GeneratePickUpsList(std::int32_t playerCurrentLevel,
                                                             const std::vector<std::string>& pickUps) const
{
    std::map<std::string, std::int32_t, std::less<>> levelStarts;
    for (const auto& data : pickUpsLevelsStart)
    {
        levelStarts.emplace(data.PickUp(), data.LevelStart());
    }
    std::vector<std::string> list;
    for (const auto& pickUp : pickUps)
    {
        const auto it = levelStarts.find(pickUp);
        // The comparison is strict: a level start of 3 keeps the pickup out at level 3 and lets it
        // in from level 4.
        if (it != levelStarts.end() && it->second < playerCurrentLevel)
        {
            list.push_back(pickUp);
        }
    }
    return list;
}

} // namespace Tarvik::Configuration
