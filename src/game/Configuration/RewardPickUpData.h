#pragma once
// A booster handed out for watching a rewarded video, with what its button and offer popup show.

#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/ConfigField.h"

#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// One entry of RewardBonusesConfig::RewardPickUpsData().
class RewardPickUpData
{
public:
    /// Name of the pickup template given as the reward.
    const std::string& PickUp() const { return pickUp; }
    /// Name of the button's picture.
    const std::string& Sprite() const { return sprite; }
    /// Name of the picture in the offer popup.
    const std::string& RewardPopUpSprite() const { return rewardPopUpSprite; }
    /// Placement of the rewarded video.
    AdsSystems::AdsPlacement AdsPlacement() const { return adsPlacement; }
    /// Header text of the offer popup.
    const std::string& RewardPopUpHeader() const { return rewardPopUpHeader; }
    /// Description text of the offer popup.
    const std::string& RewardPopUpDescription() const { return rewardPopUpDescription; }

private:
    friend class ConfigReader;
    std::string pickUp;
    std::string sprite;
    std::string rewardPopUpSprite;
    AdsSystems::AdsPlacement adsPlacement = AdsSystems::AdsPlacement::AfterMatchInterstitial;
    std::string rewardPopUpHeader;
    std::string rewardPopUpDescription;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("pickUp", &RewardPickUpData::pickUp, TemplateName{}),
        Field("sprite", &RewardPickUpData::sprite),
        Field("rewardPopUpSprite", &RewardPickUpData::rewardPopUpSprite),
        Field("adsPlacement", &RewardPickUpData::adsPlacement),
        Field("rewardPopUpHeader", &RewardPickUpData::rewardPopUpHeader),
        Field("rewardPopUpDescription", &RewardPickUpData::rewardPopUpDescription),
    };
};

} // namespace Tarvik::Configuration
