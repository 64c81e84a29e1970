/*
 * Translates the advertising enumerations into report texts. Each overload holds a constexpr table
 * indexed by the enumerator's number and passes it to Lookup, which does the range check for all
 * three. The returned views point at string literals, so they stay valid for the whole run.
 */
#include "game/Configuration/AdsExtensions.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Tarvik::AdsSystems
{
namespace
{

template <std::size_t N, typename E>
std::string_view Lookup(const std::array<std::string_view, N>& texts, E code)
{
    const auto value = static_cast<std::int32_t>(code);
    // N comes from the table passed in, so the limit follows its size: with the three formats, 2
    // gives "banner" and 3 throws.
    if (value < 0 || static_cast<std::size_t>(value) >= N)
    {
        throw std::out_of_range("code: the value " + std::to_string(value) + " is out of range.");
    }
    return texts[static_cast<std::size_t>(value)];
}

} // namespace

std::string_view AdsExtensions::ToAdsParamString(AdsType code)
{
    static constexpr std::array<std::string_view, 3> texts{"rewarded", "interstitial", "banner"};
    return Lookup(texts, code);
}

std::string_view AdsExtensions::ToAdsParamString(AdsStatus code)
{
    // The order must match the numbers in AdsStatus, as nothing else ties them: Available is 1 and
    // gives "success".
    static constexpr std::array<std::string_view, 7> texts{"not_available", "success", "start", "failed",
                                                           "cancel",        "click",   "watch"};
    return Lookup(texts, code);
}

std::string_view AdsExtensions::ToAdsParamString(AdsPlacement code)
{
    static constexpr std::array<std::string_view, 6> texts{"after_match_complete", "after_math_get_money",
                                                           "shop_get_money",       "get_gloves_booster",
                                                           "get_rockets_booster",  "banner"};
    return Lookup(texts, code);
}

} // namespace Tarvik::AdsSystems
