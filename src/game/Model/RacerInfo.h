#pragma once
// One row of the results table.

#include <cstdint>
#include <string>

namespace Tarvik::Model
{

struct RacerInfo
{
    RacerInfo(std::string name, std::int32_t place, std::int32_t coins)
        : Name(std::move(name)), Place(place), Coins(coins)
    {
    }
    std::string Name;   ///< a bot's display name, or "Player"
    std::int32_t Place; ///< 1 = winner
    std::int32_t Coins; ///< prize of the place plus coins collected in the match

    bool operator==(const RacerInfo&) const = default;
};

} // namespace Tarvik::Model
