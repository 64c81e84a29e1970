#pragma once
// The kinds of pickup a car can collect.

#include <cstdint>

namespace Tarvik::Core
{

/// What a pickup gives.
enum class PickUpType : std::int32_t
{
    Coins = 0,   ///< coins for this match
    Gloves = 1,  ///< the gloves booster
    Rockets = 2, ///< the rocket booster
};

} // namespace Tarvik::Core
