#pragma once
// The axis-aligned bounding volume of a collider in world space, computed from its shape and its
// object's pose the way the physics world places it.

#include "engine/core/Math.h"

namespace Engine
{
class Collider;
}

namespace Tarvik::Core
{

/// An axis-aligned box in world space.
struct ColliderBounds
{
    Engine::Vec3 min{0.0f}; ///< world units
    Engine::Vec3 max{0.0f}; ///< world units

    /// The world bounds of a collider's shape (centre offset, rotation and largest world scale applied).
    static ColliderBounds Of(const Engine::Collider& collider);

    /// Middle of the box.
    Engine::Vec3 Center() const { return (min + max) * 0.5f; }
    /// True when the point lies inside the box or on its faces.
    bool Contains(const Engine::Vec3& point) const;
};

} // namespace Tarvik::Core
