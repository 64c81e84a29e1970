/*
 * Converts placements to and from their enumerator names by searching one shared table in both
 * directions, so a name written by one function is read back by the other. A new enumerator needs
 * a row here, or neither direction finds it.
 */
#include "game/Configuration/AdsPlacement.h"

#include <array>
#include <utility>

namespace Tarvik::AdsSystems
{
namespace
{

constexpr std::array<std::pair<AdsPlacement, std::string_view>, 6> NAMES{{
    {AdsPlacement::AfterMatchInterstitial, "AfterMatchInterstitial"},
    {AdsPlacement::AfterMatchRewardedVideo, "AfterMatchRewardedVideo"},
    {AdsPlacement::ShopRewardedVideo, "ShopRewardedVideo"},
    {AdsPlacement::GlovesRewardedVideo, "GlovesRewardedVideo"},
    {AdsPlacement::RocketRewardedVideo, "RocketRewardedVideo"},
    {AdsPlacement::Banner, "Banner"},
}};

} // namespace

std::optional<AdsPlacement> ParseAdsPlacement(std::string_view name)
{
    // The comparison is exact, including case: "banner" does not match "Banner" and ends as
    // nullopt.
    for (const auto& [placement, placementName] : NAMES)
    {
        if (placementName == name)
        {
            return placement;
        }
    }
    return std::nullopt;
}

std::string_view AdsPlacementName(AdsPlacement placement)
{
    for (const auto& [value, name] : NAMES)
    {
        if (value == placement)
        {
            return name;
        }
    }
    return {};
}

} // namespace Tarvik::AdsSystems
