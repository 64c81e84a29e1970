/*
 * Frames the tile field with four scaled boxes. TilesExtent measures the box around the tiles with
 * the same position formula that places them, Layout turns that box into bar centres and sizes,
 * and Build instantiates one template per bar under a common root. Nothing is kept between calls,
 * so a changed configuration needs a new Build.
 */
#include "game/Core/Field/FieldRim.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Field/FieldLayout.h"

#include <algorithm>

namespace Tarvik::Core
{

FieldRim::Extent FieldRim::TilesExtent(const Configuration::GameFieldConfig& field)
{
    const std::int32_t size = field.FieldSize();
    const float radius = field.HexagonRadius();
    const float halfWidth = field.HexagonWidth() / 2.0f;
    // Starts inside out, so the first tile replaces all four limits.
    Extent extent{1e30f, -1e30f, 1e30f, -1e30f};
    // The outermost tiles are those of the first and last rows and columns; odd rows stand half a tile
    // further along the width, so both of the first two rows count on each side.
    for (std::int32_t row = 0; row < size; ++row)
    {
        for (const std::int32_t column : {0, size - 1})
        {
            const Engine::Vec3 p = FieldLayout::TilePosition(row, column, size, radius, field.FieldHeight());
            extent.minX = std::min(extent.minX, p.x - halfWidth);
            extent.maxX = std::max(extent.maxX, p.x + halfWidth);
            extent.minZ = std::min(extent.minZ, p.z - radius);
            extent.maxZ = std::max(extent.maxZ, p.z + radius);
        }
    }
    return extent;
}

std::array<FieldRim::Bar, 4> FieldRim::Layout(const Configuration::GameFieldConfig& field)
{
    const Extent e = TilesExtent(field);
    const float y = field.FieldHeight() - DROP - THICKNESS / 2.0f;
    // Bars are placed by their centres: 0.15 + 0.3 = 0.45 outwards leaves the inner face exactly
    // GAP from the tiles.
    const float out = GAP + WIDTH / 2.0f;
    const float depth = e.maxZ - e.minZ + 2.0f * (GAP + WIDTH);
    // Only the gaps are added here, so the back and front bars end at the inner faces of the side
    // bars and do not overlap them at the corners.
    const float across = e.maxX - e.minX + 2.0f * GAP;
    const float midX = (e.minX + e.maxX) / 2.0f;
    const float midZ = (e.minZ + e.maxZ) / 2.0f;
    return {Bar{"EdgeLeft", {e.minX - out, y, midZ}, {WIDTH, THICKNESS, depth}},
            Bar{"EdgeRight", {e.maxX + out, y, midZ}, {WIDTH, THICKNESS, depth}},
            Bar{"EdgeBack", {midX, y, e.minZ - out}, {across, THICKNESS, WIDTH}},
            Bar{"EdgeFront", {midX, y, e.maxZ + out}, {across, THICKNESS, WIDTH}}};
}

Engine::SceneObject& FieldRim::Build(Engine::Scene& scene, const Configuration::GameFieldConfig& field)
{
    Engine::SceneObject& root = scene.CreateObject("FieldRim");
    for (const Bar& bar : Layout(field))
    {
        Engine::SceneObject& piece =
            scene.Instantiate(BAR_TEMPLATE, bar.centre, Engine::Math::Identity(), &root.GetTransform());
        piece.SetName(bar.name);
        // The template is a unit box, so the scale is the bar's size itself.
        piece.GetTransform().SetLocalScale(bar.size);
    }
    return root;
}

} // namespace Tarvik::Core
