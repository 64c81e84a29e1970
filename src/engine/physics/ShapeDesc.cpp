/*
 * Builds shape descriptions, each a type tag plus the fields that type uses. The ShapeDesc
 * factories store what they are given without checking it, while HexagonPrism checks its sizes,
 * computes corners and passes them on as a convex hull.
 */
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/physics/PhysicsTypes.h"

namespace Engine
{

ShapeDesc ShapeDesc::Sphere(float radius)
{
    ShapeDesc desc;
    desc.type = ShapeType::Sphere;
    desc.radius = radius;
    return desc;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, int axis)
{
    ShapeDesc desc;
    desc.type = ShapeType::Capsule;
    desc.radius = radius;
    desc.height = height;
    desc.axis = axis;
    return desc;
}

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents)
{
    ShapeDesc desc;
    desc.type = ShapeType::Box;
    desc.halfExtents = halfExtents;
    return desc;
}

ShapeDesc ShapeDesc::ConvexHull(std::vector<glm::vec3> points)
{
    ShapeDesc desc;
    desc.type = ShapeType::ConvexHull;
    desc.points = std::move(points);
    return desc;
}

ShapeDesc HexagonPrism(float radius, float height)
{
    // An infinite size would pass a bare > 0 test, so finiteness is asked for as well.
    if (!(std::isfinite(radius) && radius > 0.0f) || !(std::isfinite(height) && height > 0.0f))
    {
        throw std::out_of_range("[Physics] hexagon prism radius and height must be > 0");
    }
    std::vector<glm::vec3> corners;
    corners.reserve(12);
    for (int i = 0; i < 6; ++i)
    {
        // Corners come every 60 degrees from +x, as top and bottom pairs: radius 2 and height 1
        // give (2, ±0.5, 0), then about (1, ±0.5, 1.73).
        const double angle = i * (M_PI / 3.0);
        const float x = static_cast<float>(radius * std::cos(angle));
        const float z = static_cast<float>(radius * std::sin(angle));
        corners.emplace_back(x, 0.5f * height, z);
        corners.emplace_back(x, -0.5f * height, z);
    }
    return ShapeDesc::ConvexHull(std::move(corners));
}

} // namespace Engine
