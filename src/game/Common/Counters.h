#pragma once
// Arithmetic on the profile's 32-bit counts and coins: a count that would pass its range stops at the
// edge instead of wrapping, so a long-lived or hand-edited profile never turns a balance negative.

#include <cstdint>
#include <limits>

namespace Tarvik::Common
{

/// value + delta, held within [low, high] (low <= high).
constexpr std::int32_t AddSaturated(std::int32_t value, std::int64_t delta,
                                    std::int32_t low = std::numeric_limits<std::int32_t>::min(),
                                    std::int32_t high = std::numeric_limits<std::int32_t>::max())
{
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return sum < low ? low : (sum > high ? high : static_cast<std::int32_t>(sum));
}

/// value + 1, stopping at the largest 32-bit count.
constexpr std::int32_t Increment(std::int32_t value)
{
    return AddSaturated(value, 1);
}

} // namespace Tarvik::Common
