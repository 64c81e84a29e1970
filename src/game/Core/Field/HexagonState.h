#pragma once
// Where a tile is in its touch cycle.

#include <cstdint>

namespace Tarvik::Core
{

/// The state of one field tile.
enum class HexagonState : std::int32_t
{
    Default = 0,  ///< resting, solid
    Coloring = 1, ///< touched, changing colour
    Drop = 2,     ///< sinking
    Hidden = 3,   ///< below the field, inactive
    Lift = 4,     ///< rising back
    Static = 5,   ///< never reacts to touches; set during generation on tiles under a trampoline
};

} // namespace Tarvik::Core
