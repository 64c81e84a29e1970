#pragma once
// Where the tiles of a square field of offset rows stand.

#include "engine/core/Math.h"

#include <cstdint>

namespace Tarvik::Core
{

/// The geometry of the field: fieldSize rows along the depth axis, fieldSize tiles along the width axis.
struct FieldLayout
{
    /// Centre of tile `column` of row `row` for tiles of radius `radius` (centre to corner, world units)
    /// resting at `height`: with w = radius x sqrt(3) and a = -(fieldSize / 2) (integer division),
    /// z = r + 1.5 r a + 1.5 r row and x = w a + column w, plus w / 2 on odd rows.
    static Engine::Vec3 TilePosition(std::int32_t row, std::int32_t column, std::int32_t fieldSize,
                                     float radius, float height);
};

} // namespace Tarvik::Core
