#pragma once
// The rewarded boosters and the match numbers from which they are offered.

#include "game/Configuration/ConfigField.h"
#include "game/Configuration/RewardPickUpData.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The rewarded boosters record.
class RewardBonusesConfig
{
public:
    /// Name of the menu's booster reward button template.
    const std::string& BounceButton() const { return bounceButton; }
    /// Match number from which the coins reward starts (no behaviour reads it).
    std::int32_t CoinsBonusStartWithMatch() const { return coinsBonusStartWithMatch; }
    /// Match number from which the gloves reward is offered (the name keeps its historical spelling).
    std::int32_t GlovesBonusStartWitchMatch() const { return glovesBonusStartWithMatch; }
    /// Match number from which the rockets reward is offered and bots may start with rockets.
    std::int32_t RocketBonusStartWithMatch() const { return rocketBonusStartWithMatch; }
    /// The rewarded boosters.
    const std::vector<RewardPickUpData>& RewardPickUpsData() const { return rewardPickUpsData; }

private:
    friend class ConfigReader;
    std::string bounceButton;
    std::int32_t coinsBonusStartWithMatch = 0;
    std::int32_t glovesBonusStartWithMatch = 0;
    std::int32_t rocketBonusStartWithMatch = 0;
    std::vector<RewardPickUpData> rewardPickUpsData;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("bounceButton", &RewardBonusesConfig::bounceButton, TemplateName{}),
        Field("coinsBonusStartWithMatch", &RewardBonusesConfig::coinsBonusStartWithMatch),
        Field("glovesBonusStartWithMatch", &RewardBonusesConfig::glovesBonusStartWithMatch),
        Field("rocketBonusStartWithMatch", &RewardBonusesConfig::rocketBonusStartWithMatch),
        Field("rewardPickUpsData", &RewardBonusesConfig::rewardPickUpsData),
    };
};

} // namespace Tarvik::Configuration
