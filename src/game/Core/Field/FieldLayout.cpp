/*
 * Turns a tile's row and column into a world position on a staggered grid around the origin.
 */
#include "game/Core/Field/FieldLayout.h"

#include "game/Configuration/GameFieldConfig.h"

namespace Tarvik::Core
{

Engine::Vec3 FieldLayout::TilePosition(std::int32_t row, std::int32_t column, std::int32_t fieldSize,
                                       float radius, float height)
{
    const float width = radius * Configuration::GameFieldConfig::HEXAGON_WIDTH_FACTOR;
    // For fieldSize 5 and radius 1, a is -2: row 0 stands at z = 1 - 3 = -2.
    const auto a = static_cast<float>(-(fieldSize / 2));
    const float z = radius + 1.5f * radius * a + 1.5f * radius * static_cast<float>(row);
    float x = width * a + static_cast<float>(column) * width;
    if (row % 2 == 1)
    {
        x += width / 2.0f;
    }
    return {x, height, z};
}

} // namespace Tarvik::Core
