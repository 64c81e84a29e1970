#pragma once
// The levels from which trampolines and each kind of field pickup appear.

#include "game/Configuration/ConfigField.h"
#include "game/Configuration/PickUpData.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The features record.
class FeaturesConfig
{
public:
    /// First level with trampolines.
    std::int32_t TrampolinesLevelStart() const { return trampolinesLevelStart; }
    /// First level with field pickups.
    std::int32_t PickUpsLevelStart() const { return pickUpsLevelStart; }
    /// Per pickup template (each at most once), the level after which it is placed.
    const std::vector<GamePlay::PickUpData>& PickUpsLevelsStart() const { return pickUpsLevelsStart; }

    /// The templates of pickUps, in their order, that are listed in PickUpsLevelsStart() with a level start
    /// below playerCurrentLevel; unlisted templates are never placed.
    std::vector<std::string> GeneratePickUpsList(std::int32_t playerCurrentLevel,
                                                 const std::vector<std::string>& pickUps) const;

private:
    friend class ConfigReader;
    std::int32_t trampolinesLevelStart = 0;
    std::int32_t pickUpsLevelStart = 0;
    std::vector<GamePlay::PickUpData> pickUpsLevelsStart;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("trampolinesLevelStart", &FeaturesConfig::trampolinesLevelStart),
        Field("pickUpsLevelStart", &FeaturesConfig::pickUpsLevelStart),
        Field("pickUpsLevelsStart", &FeaturesConfig::pickUpsLevelsStart,
              UniqueBy{"pickUp", &GamePlay::PickUpData::PickUp, "a pickup template not listed before"}),
    };
};

} // namespace Tarvik::Configuration
