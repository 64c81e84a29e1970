#include "game/Core/Trampolines/ColliderBounds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <vector>

namespace Tarvik::Core
{

namespace
{
// Corner points of the shape in its own frame, before scaling; round shapes are boxed.
std::vector<Engine::Vec3> LocalCorners(const Engine::ShapeDesc& shape)
{
    Engine::Vec3 half(0.0f);
    switch (shape.type)
    {
    case Engine::ShapeType::ConvexHull:
        return shape.points;
    case Engine::ShapeType::Box:
        half = shape.halfExtents;
        break;
    case Engine::ShapeType::Sphere:
        half = Engine::Vec3(shape.radius);
        break;
    case Engine::ShapeType::Capsule:
        half = Engine::Vec3(shape.radius);
        half[shape.axis] = std::max(shape.radius, shape.height * 0.5f);
        break;
    }
    std::vector<Engine::Vec3> corners;
    for (int i = 0; i < 8; ++i)
    {
        corners.emplace_back((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                             (i & 4) ? half.z : -half.z);
    }
    return corners;
}
} // namespace

ColliderBounds ColliderBounds::Of(const Engine::Collider& collider)
{
    const Engine::Transform& t = collider.GetTransform();
    const Engine::Vec3 scale = t.LossyScale();
    const float factor = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Engine::Vec3 centre = t.TransformPoint(collider.Center());
    const Engine::Quat rotation = t.Rotation();
    ColliderBounds bounds{centre, centre};
    for (const Engine::Vec3& corner : LocalCorners(collider.Shape()))
    {
        const Engine::Vec3 p = centre + rotation * (corner * factor);
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

bool ColliderBounds::Contains(const Engine::Vec3& point) const
{
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

} // namespace Tarvik::Core
