#pragma once
// Which side of the launcher a rocket slot sits on. Kept for the launcher's data; no firing rule reads it.

#include <cstdint>

namespace Tarvik::Core::Bonuses
{

/// Side of a rocket slot, stored in one signed byte.
enum class RocketPosition : std::int8_t
{
    Left = -1, ///< left of the launcher's forward axis
    Right = 1, ///< right of the launcher's forward axis
};

} // namespace Tarvik::Core::Bonuses
