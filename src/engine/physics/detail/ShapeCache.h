#pragma once
// One Bullet shape for every collider built from the same convex hull record: an arena's hundreds
// of tiles share one hull, built once, instead of each building its own.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace Engine::detail
{

/// A built shape that colliders may share.
struct SharedShape
{
    BuiltShape built;    ///< Bullet's shape and its overlap-test geometry
    bool cached = false; ///< shared through the cache: its user pointer names `built.test`
};

/// The shapes of one world, keyed by their records.
class ShapeCache
{
public:
    /// The shape for a record. Convex hulls come from the cache (built on first use and freed with
    /// the last collider holding them); other shapes are built anew, since they cost little and
    /// capsules are resized one collider at a time. Throws as BuildShape does.
    std::shared_ptr<SharedShape> Get(const ShapeDesc& desc);
    /// Convex hulls built so far.
    std::size_t HullsBuilt() const { return hullsBuilt; }

private:
    // Hull corners in order, bit for bit: the same record always yields the same shape.
    std::map<std::vector<float>, std::weak_ptr<SharedShape>> hulls;
    std::size_t hullsBuilt = 0;
};

} // namespace Engine::detail
