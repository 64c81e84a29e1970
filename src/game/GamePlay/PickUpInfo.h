#pragma once
// What a pickup template gives a car: its kind, how long its booster lasts, its value and its settings.
// Cars receive pickups as these records, whether collected on the field, handed out at the start of a
// match or given as a reward.

#include "game/Configuration/PickUpConfig.h"
#include "game/GamePlay/BoosterType.h"
#include "game/GamePlay/PickUpType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tarvik::Core::Bonuses
{

/// The values of one pickup template.
struct PickUpInfo
{
    std::string name;                                      ///< the pickup template's name
    Core::PickUpType pickUpType = Core::PickUpType::Coins; ///< what it gives
    BoosterType boosterType = BoosterType::Limited;        ///< how long the booster lasts
    std::int32_t rewardValue = 0;                          ///< coins, gloves seconds or rockets count
    std::shared_ptr<const Configuration::PickUpConfig>
        config; ///< GlovesConfig or RocketLauncherConfig; none for coins

    /// The pickup's booster settings, or null for coins.
    const Configuration::PickUpConfig* PickUpConfig() const { return config.get(); }
};

} // namespace Tarvik::Core::Bonuses
