#pragma once
// Builds Bullet's collision shape for a shape record, together with its exact-test geometry.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/ShapeOverlap.h"

namespace Engine::detail
{

/// Bullet's shape for a record and the matching overlap-test geometry.
struct BuiltShape
{
    std::unique_ptr<btCollisionShape> shape; ///< what Bullet collides
    TestShape test;                          ///< the same surface, for exact overlap tests
};

/// Checks a shape record and builds it. Sizes out of range throw std::out_of_range; a hull with
/// fewer than 4 corners, non-finite corners or no volume throws std::invalid_argument.
BuiltShape BuildShape(const ShapeDesc& desc);

} // namespace Engine::detail
