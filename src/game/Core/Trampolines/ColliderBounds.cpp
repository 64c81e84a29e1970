/*
 * Builds a world-space, axis-aligned box around a collider by moving its shape's corners into the
 * world and growing the box over them, and tests points against it.
 */
#include "game/Core/Trampolines/ColliderBounds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace Tarvik::Core
{

namespace
{
// Calls visit with each corner point of the shape in its own frame, before scaling; round shapes are boxed.
// A visitor rather than a list: bounds are taken every frame, and a list would be allocated each time.
template <typename Visit> void ForEachLocalCorner(const Engine::ShapeDesc& shape, Visit&& visit)
{
    Engine::Vec3 half(0.0f);
    switch (shape.type)
    {
    case Engine::ShapeType::ConvexHull:
        for (const Engine::Vec3& point : shape.points)
        {
            visit(point);
        }
        return;
    case Engine::ShapeType::Box:
        half = shape.halfExtents;
        break;
    case Engine::ShapeType::Sphere:
        half = Engine::Vec3(shape.radius);
        break;
    case Engine::ShapeType::Capsule:
        half = Engine::Vec3(shape.radius);
        // The half length never drops below the radius: radius 0.5 with height 2 gives 1, with
        // height 0.6 it gives 0.5.
        half[shape.axis] = std::max(shape.radius, shape.height * 0.5f);
        break;
    }
    // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i)
    {
        visit(
            Engine::Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z));
    }
}
} // namespace

ColliderBounds ColliderBounds::Of(const Engine::Collider& collider)
{
    const Engine::Transform& t = collider.GetTransform();
    const Engine::Vec3 scale = t.LossyScale();
    // The largest absolute scale is used on all axes: (1, -3, 2) gives 3, so the box can be larger
    // than an unevenly scaled shape.
    const float factor = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Engine::Vec3 centre = t.TransformPoint(collider.Center());
    const Engine::Quat rotation = t.Rotation();
    // Starting from the centre keeps the box valid for a hull without points, which yields a
    // zero-size box there.
    ColliderBounds bounds{centre, centre};
    ForEachLocalCorner(collider.Shape(),
                       [&](const Engine::Vec3& corner)
                       {
                           const Engine::Vec3 p = centre + rotation * (corner * factor);
                           bounds.min = glm::min(bounds.min, p);
                           bounds.max = glm::max(bounds.max, p);
                       });
    return bounds;
}

bool ColliderBounds::Contains(const Engine::Vec3& point) const
{
    // Points on the faces count as inside.
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

} // namespace Tarvik::Core
