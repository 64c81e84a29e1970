#pragma once
// The steps of the end-of-match funnel, reported by name in "level_finish_funnel".

#include <cstdint>

namespace Tarvik::AnalyticsSystems
{

/// Where the player got to after a match.
enum class LevelFinishStep : std::int32_t
{
    FinishGame = 0,
    FinalScreenShow = 1,
    InterstitialShow = 2,
    RewardedVideoStart = 3,
    RewardedVideoEnd = 4,
    ContinueMenuScreen = 5,
    NoThanksMenuScreen = 6,
};

} // namespace Tarvik::AnalyticsSystems
