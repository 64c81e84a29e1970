#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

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

    /// An exact entry found without Bullet's cast, kept when it is the nearest so far.
    void TakeExactHit(const btCollisionObject* o, ColliderId collider, double fraction,
                      const glm::dvec3& normal)
    {
        if (fraction <= 0.0 || fraction >= static_cast<double>(m_closestHitFraction))
        {
            return;
        }
        hit = collider;
        m_closestHitFraction = static_cast<btScalar>(fraction);
        m_collisionObject = o;
        m_hitNormalWorld = btVector3(static_cast<btScalar>(normal.x), static_cast<btScalar>(normal.y),
                                     static_cast<btScalar>(normal.z));
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, m_closestHitFraction);
    }

    ColliderId hit;

private:
    const detail::WorldState& state;
    std::uint32_t mask;
    int ignoreBody;
    bool hitTriggers;
};

// Where a ray enters the flat part of a polytope collider's surface, found exactly from its face planes.
enum class ExactRay
{
    Miss,  ///< the ray passes the shape by
    Hit,   ///< `fraction` and `normal` hold the entry
    Unsure ///< near an edge's rounding, or starting inside: Bullet's own cast decides
};

// The surface of a polytope collider is its core grown by the margin: flat where each face moved out by
// the margin, rounded along the edges. The grown face planes bound a polytope that holds the surface, so a
// ray that misses those planes misses the shape; an entry whose foot on the core lies inside every core
// plane is on a flat part and exact.
ExactRay RayIntoPolytope(const detail::TestShape& shape, const btTransform& pose, const btVector3& from,
                         const btVector3& to, double& fraction, glm::dvec3& normal)
{
    const btVector3 localFrom = pose.invXform(from);
    const btVector3 localDelta = pose.getBasis().transpose() * (to - from);
    const glm::dvec3 origin(localFrom.x(), localFrom.y(), localFrom.z());
    const glm::dvec3 delta(localDelta.x(), localDelta.y(), localDelta.z());
    double enter = 0.0;
    double exit = 1.0;
    int entryFace = -1;
    for (std::size_t i = 0; i < shape.faces.size(); ++i)
    {
        const detail::FacePlane& face = shape.faces[i];
        const double towards = glm::dot(face.normal, delta);
        const double room = face.offset + shape.margin - glm::dot(face.normal, origin);
        if (std::abs(towards) < 1e-12)
        {
            if (room < 0.0)
            {
                return ExactRay::Miss;
            }
            continue;
        }
        const double t = room / towards;
        if (towards < 0.0)
        {
            if (t > enter)
            {
                enter = t;
                entryFace = static_cast<int>(i);
            }
        }
        else
        {
            exit = std::min(exit, t);
        }
        if (enter > exit)
        {
            return ExactRay::Miss;
        }
    }
    if (entryFace < 0 || enter <= 0.0)
    {
        return ExactRay::Unsure;
    }
    const glm::dvec3& entryNormal = shape.faces[static_cast<std::size_t>(entryFace)].normal;
    const glm::dvec3 foot = origin + delta * enter - entryNormal * shape.margin;
    for (const detail::FacePlane& face : shape.faces)
    {
        if (glm::dot(face.normal, foot) > face.offset + 1e-9)
        {
            return ExactRay::Unsure;
        }
    }
    fraction = enter;
    const btVector3 world = pose.getBasis() * btVector3(static_cast<btScalar>(entryNormal.x),
                                                        static_cast<btScalar>(entryNormal.y),
                                                        static_cast<btScalar>(entryNormal.z));
    normal = glm::dvec3(world.x(), world.y(), world.z());
    return ExactRay::Hit;
}

// Walks the broadphase along a ray like Bullet's own ray test, but answers the polytopes that have no
// body (the field's tiles, walls, trigger boxes) from their face planes; everything else, and the
// rare entries near a rounded edge, go through Bullet's ray-versus-shape cast.
class RayWalk : public btBroadphaseRayCallback
{
public:
    RayWalk(const btVector3& from, const btVector3& to, const detail::WorldState& state, RayFilter& filter)
        : from(from), to(to), state(state), filter(filter)
    {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis)
        {
            m_rayDirectionInverse[axis] =
                direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0 ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        if (filter.m_closestHitFraction == btScalar(0))
        {
            return false;
        }
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!filter.needsCollision(o->getBroadphaseHandle()))
        {
            return true;
        }
        if (KindOf(o) != ObjectKind::Body)
        {
            const detail::ColliderSlot& c = state.colliders[SlotOf(o)];
            if (!c.test.round && !c.test.faces.empty())
            {
                double fraction = 0.0;
                glm::dvec3 normal(0.0);
                switch (RayIntoPolytope(c.test, o->getWorldTransform(), from, to, fraction, normal))
                {
                case ExactRay::Miss:
                    return true;
                case ExactRay::Hit:
                    filter.TakeExactHit(o, state.ColliderHandle(SlotOf(o)), fraction, normal);
                    return true;
                case ExactRay::Unsure:
                    break;
                }
            }
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(),
                                        filter);
        return true;
    }

private:
    btVector3 from;
    btVector3 to;
    btTransform fromPose;
    btTransform toPose;
    const detail::WorldState& state;
    RayFilter& filter;
};

// Bullet's own ray walk through one of the broadphase's two trees (btDbvt::rayTestInternal: the same
// depth-first order, the same box test), except that the ray is cut at the nearest hit found so far.
// What keeps the answer the same: every shape lies inside its box, which is grown by at least the
// contact threshold, so a box first met beyond the nearest hit holds no hit nearer than it, and a
// hit only replaces a strictly nearer one, so the leaves left out could never have changed it.
void WalkTree(const btDbvtNode* root, const btVector3& from, RayWalk& walk, const RayFilter& filter,
              std::vector<const btDbvtNode*>& stack)
{
    if (!root)
    {
        return;
    }
    stack.clear();
    stack.push_back(root);
    btVector3 bounds[2];
    while (!stack.empty())
    {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        bounds[0] = node->volume.Mins();
        bounds[1] = node->volume.Maxs();
        btScalar enter = 1;
        const btScalar reach = walk.m_lambda_max * filter.m_closestHitFraction;
        if (!btRayAabb2(from, walk.m_rayDirectionInverse, walk.m_signs, bounds, enter, 0, reach))
        {
            continue;
        }
        if (node->isinternal())
        {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        }
        else
        {
            walk.process(static_cast<const btBroadphaseProxy*>(node->data));
        }
    }
}

class ProxyCollector : public btBroadphaseAabbCallback
{
public:
    explicit ProxyCollector(std::vector<const btCollisionObject*>& found) : found(found) { found.clear(); }

    bool process(const btBroadphaseProxy* proxy) override
    {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::vector<const btCollisionObject*>& found;
};

// Colliders touching a sphere, into `hits`; stops at the first when `first` is set. The sphere and
// the candidate list are the world's own, kept between calls, so a query allocates nothing.
void SphereQuery(detail::WorldState& s, glm::vec3 centre, float radius, std::uint32_t mask,
                 bool includeTriggers, bool first, std::vector<ColliderId>& hits)
{
    detail::RequireFinite(centre, "sphere centre");
    detail::RequireRange(radius, 0.0f, 1e9f, "sphere radius");
    hits.clear();
    detail::TestShape& sphere = s.querySphere;
    sphere.round = true;
    sphere.core.assign(1, glm::dvec3(0.0));
    sphere.margin = radius;
    sphere.bound = radius;
    btTransform pose = btTransform::getIdentity();
    pose.setOrigin(ToBt(centre));

    ProxyCollector candidates(s.queryCandidates);
    const btVector3 reach(radius, radius, radius);
    s.broadphase.aabbTest(pose.getOrigin() - reach, pose.getOrigin() + reach, candidates);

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
            return;
        }
    }
    std::sort(hits.begin(), hits.end(),
              [](const ColliderId& a, const ColliderId& b)
              { return std::tie(a.index, a.generation) < std::tie(b.index, b.generation); });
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
    RayWalk walk(from, to, *state, filter);
    WalkTree(state->broadphase.m_sets[0].m_root, from, walk, filter, state->rayStack);
    WalkTree(state->broadphase.m_sets[1].m_root, from, walk, filter, state->rayStack);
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
    std::vector<ColliderId> hits;
    SphereQuery(*state, centre, radius, layerMask, includeTriggers, false, hits);
    return hits;
}

void PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::vector<ColliderId>& hits,
                                 std::uint32_t layerMask, bool includeTriggers) const
{
    SphereQuery(*state, centre, radius, layerMask, includeTriggers, false, hits);
}

bool PhysicsWorld::CheckSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                               bool includeTriggers) const
{
    SphereQuery(*state, centre, radius, layerMask, includeTriggers, true, state->queryHits);
    return !state->queryHits.empty();
}

} // namespace Engine
