#include <algorithm>
#include <stdexcept>
#include <tuple>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldState.h"

namespace Engine
{

using detail::KindOf;
using detail::ObjectKind;
using detail::SlotOf;
using detail::ToBt;
using detail::ToGlm;

namespace
{

bool OnMask(std::uint32_t mask, int layer)
{
    return ((mask >> layer) & 1u) != 0;
}

// Bullet's closest-hit ray, judged by our layer mask, triggers flag and ignored body instead of
// its two-way group test; a hit on a body is narrowed to the collider (compound child) it struck.
class RayFilter : public btCollisionWorld::ClosestRayResultCallback
{
public:
    RayFilter(const btVector3& from, const btVector3& to, const detail::WorldState& state, std::uint32_t mask,
              int ignoreBody, bool hitTriggers)
        : ClosestRayResultCallback(from, to), state(state), mask(mask), ignoreBody(ignoreBody),
          hitTriggers(hitTriggers)
    {
        // Bullet's default ray-versus-convex cast stops within about a centimetre of the surface.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ignoreBody >= 0 && detail::OwnerOf(o) == ignoreBody)
        {
            return false;
        }
        if (KindOf(o) == ObjectKind::Trigger && !hitTriggers)
        {
            return false;
        }
        return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // The GJK cast reports a ray that starts inside a shape as a hit at its origin, with no
        // usable normal; such a shape is passed through instead, like the default cast does.
        if (result.m_hitFraction <= 0)
        {
            return m_closestHitFraction;
        }
        const btCollisionObject* o = result.m_collisionObject;
        std::uint32_t index = SlotOf(o);
        if (KindOf(o) == ObjectKind::Body)
        {
            const detail::BodySlot& b = state.bodies[index];
            if (b.children.empty())
            {
                return m_closestHitFraction;
            }
            int child = b.compound && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            if (child < 0 || child >= static_cast<int>(b.children.size()))
            {
                child = 0;
            }
            index = b.children[static_cast<std::size_t>(child)];
            if (!OnMask(mask, state.colliders[index].layer))
            {
                return m_closestHitFraction;
            }
        }
        hit = state.ColliderHandle(index);
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    ColliderId hit;

private:
    const detail::WorldState& state;
    std::uint32_t mask;
    int ignoreBody;
    bool hitTriggers;
};

class ProxyCollector : public btBroadphaseAabbCallback
{
public:
    bool process(const btBroadphaseProxy* proxy) override
    {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::vector<const btCollisionObject*> found;
};

// Colliders touching a sphere; stops at the first when `first` is set.
std::vector<ColliderId> SphereQuery(detail::WorldState& s, glm::vec3 centre, float radius, std::uint32_t mask,
                                    bool includeTriggers, bool first)
{
    detail::RequireFinite(centre, "sphere centre");
    detail::RequireRange(radius, 0.0f, 1e9f, "sphere radius");
    detail::TestShape sphere;
    sphere.round = true;
    sphere.core = {glm::dvec3(0.0)};
    sphere.margin = radius;
    sphere.bound = radius;
    btTransform pose = btTransform::getIdentity();
    pose.setOrigin(ToBt(centre));

    ProxyCollector candidates;
    const btVector3 reach(radius, radius, radius);
    s.broadphase.aabbTest(pose.getOrigin() - reach, pose.getOrigin() + reach, candidates);

    std::vector<ColliderId> hits;
    const auto consider = [&](std::uint32_t index, const btTransform& colliderPose)
    {
        const detail::ColliderSlot& c = s.colliders[index];
        if (OnMask(mask, c.layer) && detail::ShapesOverlap(sphere, pose, c.test, colliderPose))
        {
            hits.push_back(s.ColliderHandle(index));
        }
    };
    for (const btCollisionObject* o : candidates.found)
    {
        const ObjectKind kind = KindOf(o);
        if (kind == ObjectKind::Trigger && !includeTriggers)
        {
            continue;
        }
        if (kind == ObjectKind::Body)
        {
            for (const std::uint32_t child : s.bodies[SlotOf(o)].children)
            {
                consider(child, s.WorldTransform(s.colliders[child]));
            }
        }
        else
        {
            consider(SlotOf(o), o->getWorldTransform());
        }
        if (first && !hits.empty())
        {
            return hits;
        }
    }
    std::sort(hits.begin(), hits.end(),
              [](const ColliderId& a, const ColliderId& b)
              { return std::tie(a.index, a.generation) < std::tie(b.index, b.generation); });
    return hits;
}

} // namespace

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, BodyId ignoreBody,
                                            bool hitTriggers) const
{
    detail::RequireFinite(origin, "ray origin");
    detail::RequireFinite(direction, "ray direction");
    detail::RequireRange(maxDistance, 0.0f, 1e9f, "ray length");
    const float length = glm::length(direction);
    if (!(length > 1e-12f))
    {
        throw std::invalid_argument("[Physics] ray direction must not be zero");
    }
    if (maxDistance == 0.0f)
    {
        return std::nullopt;
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * (maxDistance / length));
    // A stale handle names no body any more, so there is nothing to skip.
    const int ignore = IsAlive(ignoreBody) ? static_cast<int>(ignoreBody.index) : -1;
    RayFilter filter(from, to, *state, layerMask, ignore, hitTriggers);
    state->world.rayTest(from, to, filter);
    if (!filter.hasHit())
    {
        return std::nullopt;
    }
    return RayHit{filter.hit, ToGlm(filter.m_hitPointWorld), glm::normalize(ToGlm(filter.m_hitNormalWorld)),
                  filter.m_closestHitFraction * maxDistance};
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                                    bool includeTriggers) const
{
    return SphereQuery(*state, centre, radius, layerMask, includeTriggers, false);
}

bool PhysicsWorld::CheckSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                               bool includeTriggers) const
{
    return !SphereQuery(*state, centre, radius, layerMask, includeTriggers, true).empty();
}

} // namespace Engine
