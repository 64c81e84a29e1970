#pragma once
// How long a booster lasts.

#include <cstdint>

namespace Tarvik::Core::Bonuses
{

/// The kind of a gloves or rocket booster.
enum class BoosterType : std::int32_t
{
    Unlimited = 0, ///< lasts until the car is out
    Limited = 1,   ///< gloves for a number of seconds, rockets for a number of shots
};

} // namespace Tarvik::Core::Bonuses
