#pragma once
// One step of an advertisement, the argument of the advertising events.

#include <cstdint>

namespace Tarvik::AdsSystems
{

/// What happened to an ad.
enum class AdsStatus : std::int32_t
{
    NotAvailable = 0,  ///< a show was requested but no ad was ready
    Available = 1,     ///< an ad has loaded (in a show report: the show was started)
    Started = 2,       ///< the ad is on screen
    FailedToStart = 3, ///< the ad could not be displayed
    Canceled = 4,      ///< the ad was closed (the normal end of an interstitial)
    Clicked = 5,       ///< the user tapped the ad
    Watched = 6,       ///< the rewarded video granted its reward
};

} // namespace Tarvik::AdsSystems
