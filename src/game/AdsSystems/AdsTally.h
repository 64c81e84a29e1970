#pragma once
// What the advertising service did in a run, for the headless report: shows requested, ads on screen,
// videos watched to their end, videos closed early, requests that failed, and the revenue.

#include <cstdint>

namespace Tarvik::AdsSystems
{

/// Counts of the run's full-screen ads.
struct AdsTally
{
    std::int32_t requested = 0; ///< ShowRewardedVideo and ShowInterstitial calls
    std::int32_t shown = 0;     ///< ads displayed
    std::int32_t watched = 0;   ///< rewarded videos that paid their reward
    std::int32_t cancelled = 0; ///< rewarded videos closed before their end
    std::int32_t failed = 0;    ///< requests answered "not available" or "failed to start"
    double revenue = 0;         ///< US dollars over every impression, banner included
};

} // namespace Tarvik::AdsSystems
