#pragma once
// The three advertisement formats.

#include <cstdint>

namespace Tarvik::AdsSystems
{

/// An advertisement format.
enum class AdsType : std::int32_t
{
    Rewarded = 0,
    Interstitial = 1,
    Banner = 2,
};

} // namespace Tarvik::AdsSystems
