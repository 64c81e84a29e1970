#pragma once
// The result of the player's last finished match.

#include <cstdint>

namespace Tarvik::Model
{

/// Immutable place and coin prize.
class MatchResult
{
public:
    /// The result of a place and its prize.
    MatchResult(std::int32_t place, std::int32_t prize) : place(place), prize(prize) {}

    /// Final place, 1 = winner.
    std::int32_t Place() const { return place; }
    /// Coins the place paid.
    std::int32_t Prize() const { return prize; }

private:
    std::int32_t place;
    std::int32_t prize;
};

} // namespace Tarvik::Model
