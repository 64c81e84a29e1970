#pragma once
// Where in the game an advertisement is shown; the rewarded boosters of the configuration name one.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tarvik::AdsSystems
{

/// The place of an ad request, sent with every advertising report.
enum class AdsPlacement : std::int32_t
{
    AfterMatchInterstitial = 0,  ///< interstitial after a match
    AfterMatchRewardedVideo = 1, ///< the final screen's extra-coins video
    ShopRewardedVideo = 2,       ///< the store's coins video
    GlovesRewardedVideo = 3,     ///< the gloves booster video
    RocketRewardedVideo = 4,     ///< the rockets booster video
    Banner = 5,                  ///< the banner
};

/// The placement with this enumerator name ("GlovesRewardedVideo"), or nothing for an unknown name.
std::optional<AdsPlacement> ParseAdsPlacement(std::string_view name);

/// The enumerator name of a placement, as ParseAdsPlacement reads it; empty for a value outside the enum.
std::string_view AdsPlacementName(AdsPlacement placement);

} // namespace Tarvik::AdsSystems
