#pragma once
// Why the rating prompt was shown, reported by name in "rate_us".

#include <cstdint>

namespace Tarvik::AnalyticsSystems
{

/// The reason the rating prompt came up.
enum class RateUsShowReason : std::int32_t
{
    WinGameAfterSomeTime = 0,
};

} // namespace Tarvik::AnalyticsSystems
