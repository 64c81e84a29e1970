#pragma once
// Answers, from the field's own layout and the pose the physics world holds for the one tile below, whether
// a ray cast straight down would surely meet that tile: the bots ask it before each jump check, and only a
// doubtful answer costs a ray through the physics world.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class PhysicsWorld;
}

namespace Tarvik::Core
{

class Hexagon;

/// The tiles of a generated field, row by row, and the part of a tile's collider that a ray from above
/// surely meets.
class RestingTileProbe
{
public:
    /// Vertical distance kept from the tile's top, world units: a ray starting or ending this close to the
    /// top is left to the physics world.
    static constexpr float SAFETY_MARGIN = 0.1f;
    /// Horizontal distance kept from the tile's sides, world units: a ray closer to a side is left to the
    /// physics world. The physics world rounds a hull's edges within its collision margin (4 cm) of the
    /// faces; a line 5 cm inside every side meets the flat top.
    static constexpr float EDGE_MARGIN = 0.05f;

    /// Learns the tile's collider from the first tile (a flat-topped convex hull turned only about the
    /// vertical) and where each tile stands across the field (tiles only ever move up and down); a field
    /// whose tiles are of another kind, scaled or tilted, gets a probe that is never sure.
    void Learn(const std::vector<Engine::Ref<Hexagon>>& rowByRow, std::int32_t fieldSize, float radius);
    /// Forgets the field.
    void Forget();

    /// True when a ray from origin straight down over depth metres surely hits a tile of the field as the
    /// physics world holds it now (in the world, upright, wherever it has sunk or risen to): a vertical
    /// line through the origin crosses its top face well inside its edges, and that top lies well inside
    /// the ray. False means "not sure", never "no tile".
    bool SurelyHitsRestingTile(const Engine::Vec3& origin, float depth,
                               const Engine::PhysicsWorld& world) const;

private:
    /// One tile as learnt: where it stands across the field, and its collider.
    struct Tile
    {
        Engine::Ref<Engine::Collider> collider;
        Engine::Vec2 centre{0}; ///< x and z of the tile's position, world units
    };

    /// True when a point at offset (x, z from the tile's centre, world units, read along the tile's own x
    /// and z axes) lies inside the tile's outline by at least the edge margin.
    bool WellInside(const Engine::Vec2& local) const;

    bool SurelyHits(const Tile& tile, const Engine::Vec3& origin, float depth,
                    const Engine::PhysicsWorld& world) const;

    std::vector<Tile> tiles; ///< row by row
    /// One side of the tile's outline from above (x, z): a point p is inside it by distance - normal . p.
    struct Side
    {
        Engine::Vec2 normal{0}; ///< unit, outwards
        float distance = 0;     ///< from the tile's axis, world units
    };
    std::vector<Side> sides;
    std::int32_t fieldSize = 0;
    float radius = 0;
    float inscribed = 0;      ///< distance from the tile's axis to the nearest side, world units
    float topAboveCentre = 0; ///< the top face's height over the collider's centre, world units
};

} // namespace Tarvik::Core
