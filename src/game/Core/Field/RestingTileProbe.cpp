#include "game/Core/Field/RestingTileProbe.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Field/Hexagon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik::Core
{

namespace
{
// The convex outline of the hull's points seen from above (x, z), counter-clockwise around the axis.
std::vector<Engine::Vec2> Outline(const std::vector<Engine::Vec3>& points)
{
    std::vector<Engine::Vec2> outline;
    for (const Engine::Vec3& p : points)
    {
        outline.emplace_back(p.x, p.z);
    }
    std::sort(outline.begin(), outline.end(),
              [](const Engine::Vec2& a, const Engine::Vec2& b)
              { return std::atan2(a.y, a.x) < std::atan2(b.y, b.x); });
    // A prism lists each corner twice (top and bottom): keep one of each.
    outline.erase(std::unique(outline.begin(), outline.end(),
                              [](const Engine::Vec2& a, const Engine::Vec2& b)
                              { return glm::length(a - b) < 1e-5f; }),
                  outline.end());
    return outline;
}

// Signed distance of point from the line through a and b: positive on its inner side for an outline
// walked counter-clockwise.
float InnerDistance(const Engine::Vec2& a, const Engine::Vec2& b, const Engine::Vec2& point)
{
    const Engine::Vec2 side = b - a;
    const Engine::Vec2 toPoint = point - a;
    return (side.x * toPoint.y - side.y * toPoint.x) / glm::length(side);
}

// The distance from the axis (the origin of the xz plane) to the nearest side of the outline; 0 when the
// outline does not surround the axis.
float InscribedRadius(const std::vector<Engine::Vec2>& outline)
{
    if (outline.size() < 3)
    {
        return 0;
    }
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Engine::Vec2 a = outline[i];
        const Engine::Vec2 b = outline[(i + 1) % outline.size()];
        if (glm::length(b - a) < 1e-6f)
        {
            return 0;
        }
        // A point inside the outline only brings the sides closer.
        const float distance = InnerDistance(a, b, Engine::Vec2(0));
        if (distance <= 0)
        {
            return 0;
        }
        nearest = std::min(nearest, distance);
    }
    return nearest;
}
} // namespace

void RestingTileProbe::Learn(const std::vector<Engine::Ref<Hexagon>>& rowByRow, std::int32_t size,
                             float tileRadius)
{
    Forget();
    if (size <= 0 || rowByRow.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size) ||
        !rowByRow.front())
    {
        return;
    }
    const Engine::Collider* first = rowByRow.front()->GetSceneObject().GetComponent<Engine::Collider>();
    if (!first || first->Shape().type != Engine::ShapeType::ConvexHull || first->Center().x != 0.0f ||
        first->Center().z != 0.0f)
    {
        return;
    }
    float top = -std::numeric_limits<float>::max();
    for (const Engine::Vec3& p : first->Shape().points)
    {
        top = std::max(top, p.y);
    }
    std::vector<Engine::Vec2> shape = Outline(first->Shape().points);
    const float inner = InscribedRadius(shape);
    if (inner <= SAFETY_MARGIN)
    {
        return;
    }
    std::vector<Tile> learnt;
    learnt.reserve(rowByRow.size());
    for (const Engine::Ref<Hexagon>& ref : rowByRow)
    {
        Hexagon* hexagon = ref.Get();
        Engine::Collider* collider =
            hexagon ? hexagon->GetSceneObject().GetComponent<Engine::Collider>() : nullptr;
        if (!collider || collider->Shape().points != first->Shape().points ||
            collider->Center() != first->Center())
        {
            return;
        }
        const Engine::Transform& transform = hexagon->GetTransform();
        const Engine::Vec3 scale = transform.LossyScale();
        if (std::abs(scale.x - 1.0f) > 1e-4f || std::abs(scale.y - 1.0f) > 1e-4f ||
            std::abs(scale.z - 1.0f) > 1e-4f || transform.Up().y < 1.0f - 1e-5f)
        {
            return;
        }
        const Engine::Vec3 position = transform.Position();
        learnt.push_back({Engine::Ref<Engine::Collider>(collider), Engine::Vec2(position.x, position.z)});
    }
    tiles = std::move(learnt);
    for (std::size_t i = 0; i < shape.size(); ++i)
    {
        const Engine::Vec2 a = shape[i];
        const Engine::Vec2 b = shape[(i + 1) % shape.size()];
        const Engine::Vec2 along = glm::normalize(b - a);
        const Engine::Vec2 normal(along.y, -along.x); // outwards, for an outline walked counter-clockwise
        sides.push_back({normal, glm::dot(normal, a)});
    }
    inscribed = inner;
    topAboveCentre = top;
    fieldSize = size;
    radius = tileRadius;
}

void RestingTileProbe::Forget()
{
    tiles.clear();
    sides.clear();
    fieldSize = 0;
}

bool RestingTileProbe::SurelyHitsRestingTile(const Engine::Vec3& origin, float depth,
                                             const Engine::PhysicsWorld& world) const
{
    if (tiles.empty() || radius <= 0)
    {
        return false;
    }
    // The field's layout run backwards (see FieldLayout): the nearest row and column, then their neighbours.
    const float width = radius * Configuration::GameFieldConfig::HEXAGON_WIDTH_FACTOR;
    const auto a = static_cast<float>(-(fieldSize / 2));
    const float rowGuess = (origin.z - radius - 1.5f * radius * a) / (1.5f * radius);
    const auto nearRow = static_cast<std::int32_t>(std::lround(rowGuess));
    // The tiles tile the field, so a point inside one is nearer its centre than any other's: only the
    // nearest tile can hold it.
    const Tile* nearest = nullptr;
    float nearestSquared = std::numeric_limits<float>::max();
    for (std::int32_t row = std::max(0, nearRow - 1); row <= std::min(fieldSize - 1, nearRow + 1); ++row)
    {
        const float rowStart = width * a + (row % 2 == 1 ? width / 2.0f : 0.0f);
        const auto nearColumn = static_cast<std::int32_t>(std::lround((origin.x - rowStart) / width));
        for (std::int32_t column = std::max(0, nearColumn - 1);
             column <= std::min(fieldSize - 1, nearColumn + 1); ++column)
        {
            const Tile& tile = tiles[static_cast<std::size_t>(row * fieldSize + column)];
            const Engine::Vec2 offset = Engine::Vec2(origin.x, origin.z) - tile.centre;
            if (const float squared = glm::dot(offset, offset); squared < nearestSquared)
            {
                nearest = &tile;
                nearestSquared = squared;
            }
        }
    }
    return nearest && SurelyHits(*nearest, origin, depth, world);
}

bool RestingTileProbe::WellInside(const Engine::Vec2& local) const
{
    for (const Side& side : sides)
    {
        if (side.distance - glm::dot(side.normal, local) < EDGE_MARGIN)
        {
            return false;
        }
    }
    return true;
}

bool RestingTileProbe::SurelyHits(const Tile& tile, const Engine::Vec3& origin, float depth,
                                  const Engine::PhysicsWorld& world) const
{
    // The pose that a ray cast now would meet is the physics world's own, which follows the tile's transform
    // only at the next sync: read there, a sinking, rising or just touched tile answers as well as a resting
    // one, and a tile out of the world (hidden) is left to the ray.
    const Engine::Collider* collider = tile.collider.Get();
    if (!collider || !world.IsAlive(collider->Id()) || !world.IsEnabled(collider->Id()))
    {
        return false;
    }
    const Engine::Pose pose = world.ColliderPose(collider->Id());
    // Tiles turn only about the vertical; one tilted is left to the ray.
    if ((pose.rotation * Engine::Math::UP).y < 1.0f - 1e-5f)
    {
        return false;
    }
    const float top = pose.position.y + topAboveCentre;
    if (!(origin.y > top + SAFETY_MARGIN && origin.y - depth < top - SAFETY_MARGIN))
    {
        return false;
    }
    const Engine::Vec2 offset =
        Engine::Vec2(origin.x, origin.z) - Engine::Vec2(pose.position.x, pose.position.z);
    // The circle inside the outline answers most points without reading the sides.
    const float reach = inscribed - EDGE_MARGIN;
    if (glm::dot(offset, offset) < reach * reach)
    {
        return true;
    }
    const Engine::Vec3 right = pose.rotation * Engine::Vec3(1, 0, 0);
    const Engine::Vec3 forward = pose.rotation * Engine::Math::FORWARD;
    return WellInside(Engine::Vec2(glm::dot(offset, Engine::Vec2(right.x, right.z)),
                                   glm::dot(offset, Engine::Vec2(forward.x, forward.z))));
}

} // namespace Tarvik::Core
