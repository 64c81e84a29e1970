#include "engine/physics/detail/ShapeCache.h"

namespace Engine::detail
{

std::shared_ptr<SharedShape> ShapeCache::Get(const ShapeDesc& desc)
{
    if (desc.type != ShapeType::ConvexHull)
    {
        auto fresh = std::make_shared<SharedShape>();
        fresh->built = BuildShape(desc);
        return fresh;
    }
    std::vector<float> key;
    key.reserve(desc.points.size() * 3);
    for (const glm::vec3& p : desc.points)
    {
        key.insert(key.end(), {p.x, p.y, p.z});
    }
    std::weak_ptr<SharedShape>& slot = hulls[key];
    if (std::shared_ptr<SharedShape> kept = slot.lock())
    {
        return kept;
    }
    auto fresh = std::make_shared<SharedShape>();
    try
    {
        fresh->built = BuildShape(desc);
    }
    catch (...)
    {
        hulls.erase(key);
        throw;
    }
    fresh->cached = true;
    // Many colliders hold this one shape, so it cannot name one of them by its user index; the
    // capsule contacts find its test geometry through the user pointer instead.
    fresh->built.shape->setUserIndex(-1);
    fresh->built.shape->setUserPointer(&fresh->built.test);
    ++hullsBuilt;
    slot = fresh;
    return fresh;
}

} // namespace Engine::detail
