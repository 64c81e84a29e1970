#pragma once
// Where the game is: menu, pre-game (and the running match), the value for the match itself, and the
// final screen.

#include <cstdint>

namespace Tarvik::Model
{

enum class GamePlace : std::int32_t
{
    Menu = 0,
    Pregame = 1,
    Game = 2, ///< exists for completeness; the flow never sets it
    FinalScreen = 3,
};

} // namespace Tarvik::Model
