#pragma once
// The text values of the advertising enumerations in analytics reports.

#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/AdsStatus.h"
#include "game/Configuration/AdsType.h"

#include <string_view>

namespace Tarvik::AdsSystems
{

struct AdsExtensions
{
    /// "rewarded", "interstitial", "banner"; std::out_of_range naming "code" for another value.
    static std::string_view ToAdsParamString(AdsType code);
    /// "not_available", "success", "start", "failed", "cancel", "click", "watch"; std::out_of_range
    /// otherwise.
    static std::string_view ToAdsParamString(AdsStatus code);
    /// "after_match_complete", "after_math_get_money", "shop_get_money", "get_gloves_booster",
    /// "get_rockets_booster", "banner"; std::out_of_range otherwise.
    static std::string_view ToAdsParamString(AdsPlacement code);
};

} // namespace Tarvik::AdsSystems
