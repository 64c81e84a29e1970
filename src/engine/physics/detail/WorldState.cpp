#include "engine/physics/detail/WorldState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/detail/PairMemory.h"

namespace Engine::detail
{
namespace
{

// Metres of slack around every object's broadphase bounds.
constexpr btScalar FAT_SLACK = 0.05f;
// The bounds also reach this many times the object's last move ahead of it, up to FAT_AHEAD_MAX
// metres: a car or a sinking tile then crosses its bounds every few steps instead of every step.
constexpr btScalar FAT_STEPS_AHEAD = 6.0f;
constexpr btScalar FAT_AHEAD_MAX = 0.6f;

// Bullet's pool hands every collision algorithm an element sized for its own algorithms and does
// not check the size asked for (only debug builds assert), so ours must be counted in: a bigger one
// would write over its neighbour in the pool. Pointers are half as wide in the web build, which
// shrinks Bullet's algorithms far more than ours.
btDefaultCollisionConstructionInfo ConfigurationInfo()
{
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize =
        static_cast<int>(std::max(sizeof(PairMemory), sizeof(CapsulePolytopeAlgorithm)));
    return info;
}

bool Contains(const FatBounds& outer, const btVector3& min, const btVector3& max)
{
    return outer.min.x() <= min.x() && outer.min.y() <= min.y() && outer.min.z() <= min.z() &&
           outer.max.x() >= max.x() && outer.max.y() >= max.y() && outer.max.z() >= max.z();
}

} // namespace

WorldState::WorldState(const btVector3& gravity)
    : gravity(gravity), configuration(ConfigurationInfo()), dispatcher(&configuration, *this),
      world(&dispatcher, &broadphase, &solver, &configuration), placeholder(0.5f)
{
    layerRows.fill(ALL_LAYERS);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    for (const int solid : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE})
    {
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, solid, &capsuleContacts);
        dispatcher.registerCollisionCreateFunc(solid, CAPSULE_SHAPE_PROXYTYPE, &capsuleContacts);
    }
    world.setGravity(gravity);
}

WorldState::~WorldState()
{
    // Bullet's world touches every object it still holds when it is destroyed.
    for (std::uint32_t i = 0; i < colliders.size(); ++i)
    {
        RemoveColliderObject(i);
    }
    for (std::uint32_t i = 0; i < bodies.size(); ++i)
    {
        RemoveBodyObject(i);
    }
}

BodySlot& WorldState::LiveBody(BodyId id)
{
    return const_cast<BodySlot&>(static_cast<const WorldState*>(this)->LiveBody(id));
}

const BodySlot& WorldState::LiveBody(BodyId id) const
{
    if (id.generation == 0 || id.index >= bodies.size() || !bodies[id.index].alive ||
        bodies[id.index].generation != id.generation)
    {
        throw std::invalid_argument("[Physics] the body handle is invalid or its body was destroyed");
    }
    return bodies[id.index];
}

ColliderSlot& WorldState::LiveCollider(ColliderId id)
{
    return const_cast<ColliderSlot&>(static_cast<const WorldState*>(this)->LiveCollider(id));
}

const ColliderSlot& WorldState::LiveCollider(ColliderId id) const
{
    if (id.generation == 0 || id.index >= colliders.size() || !colliders[id.index].alive ||
        colliders[id.index].generation != id.generation)
    {
        throw std::invalid_argument("[Physics] the collider handle is invalid or its collider was destroyed");
    }
    return colliders[id.index];
}

bool WorldState::ShouldBeInWorld(const ColliderSlot& c) const
{
    return c.alive && c.enabled && (c.body == NONE || bodies[c.body].enabled);
}

btTransform WorldState::WorldTransform(const ColliderSlot& c) const
{
    if (c.body == NONE)
    {
        return c.object->getWorldTransform();
    }
    const btTransform& bodyPose = bodies[c.body].rigid->getWorldTransform();
    return c.localIsIdentity ? bodyPose : bodyPose * c.local;
}

void WorldState::RefreshColliderObject(std::uint32_t index)
{
    ColliderSlot& c = colliders[index];
    if (!c.object)
    {
        return;
    }
    const bool wanted = ShouldBeInWorld(c);
    if (c.inWorld && !wanted)
    {
        RemoveColliderObject(index);
    }
    else if (!c.inWorld && wanted)
    {
        if (c.body != NONE)
        {
            c.object->setWorldTransform(WorldTransform(c));
        }
        world.addCollisionObject(c.object.get(), static_cast<int>(1u << c.layer),
                                 static_cast<int>(layerRows[c.layer]));
        c.inWorld = true;
        c.bounds.valid = false;
    }
}

void WorldState::RemoveColliderObject(std::uint32_t index)
{
    ColliderSlot& c = colliders[index];
    if (c.inWorld)
    {
        world.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
}

void WorldState::RemoveBodyObject(std::uint32_t index)
{
    BodySlot& b = bodies[index];
    if (b.inWorld)
    {
        world.removeRigidBody(b.rigid.get());
        b.inWorld = false;
    }
}

void WorldState::AddBodyObject(std::uint32_t index)
{
    BodySlot& b = bodies[index];
    if (b.alive && b.enabled && !b.inWorld)
    {
        world.addRigidBody(b.rigid.get(), b.group, b.mask);
        b.inWorld = true;
        b.bounds.valid = false;
    }
}

double TravelOf(const Move& move, double reach)
{
    // A turn by angle a moves a point at distance r by the chord 2 r sin(a / 2) <= min(a, 2) r.
    // The slack covers float rounding of the poses the move came from.
    const double travel = move.offset.length() + std::min<double>(std::abs(move.turn), 2.0) * reach;
    return travel * (1.0 + 1e-5) + 1e-5;
}

Move MoveBetween(const btTransform& from, const btTransform& to)
{
    // Moved tiles and bodies moved by code often keep their rotation.
    if (from.getBasis() == to.getBasis())
    {
        return {to.getOrigin() - from.getOrigin(), 0};
    }
    const btQuaternion a = from.getRotation();
    const btQuaternion b = to.getRotation();
    const btScalar dot = std::min<btScalar>(1, std::abs(a.dot(b)));
    return {to.getOrigin() - from.getOrigin(), 2 * std::acos(dot)};
}

void WorldState::PlaceBody(BodySlot& body, const btTransform& pose, bool steady)
{
    const Move move = MoveBetween(body.rigid->getWorldTransform(), pose);
    const btVector3 ahead = steady ? move.offset : btVector3(0, 0, 0);
    body.rigid->setWorldTransform(pose);
    body.rigid->travel += TravelOf(move, body.reach);
    if (body.inWorld)
    {
        RefreshBounds(*body.rigid, body.bounds, ahead);
    }
    SyncTriggers(body, move, ahead);
}

void WorldState::SyncTriggers(BodySlot& body, const Move& move, const btVector3& ahead)
{
    for (const std::uint32_t index : body.colliders)
    {
        ColliderSlot& c = colliders[index];
        if (c.isTrigger && c.inWorld)
        {
            c.object->setWorldTransform(WorldTransform(c));
            c.object->travel += TravelOf(move, c.local.getOrigin().length() + c.test.bound);
            RefreshBounds(*c.object, c.bounds, ahead);
        }
    }
}

void WorldState::RefreshBounds(btCollisionObject& object, FatBounds& bounds, const btVector3& motion)
{
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // The same allowance Bullet adds, so pairs form before shapes touch.
    const btVector3 contact(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= contact;
    max += contact;
    if (!bounds.valid || !Contains(bounds, min, max))
    {
        const btVector3 slack(FAT_SLACK, FAT_SLACK, FAT_SLACK);
        bounds.min = min - slack;
        bounds.max = max + slack;
        for (int axis = 0; axis < 3; ++axis)
        {
            const btScalar ahead = std::clamp(motion[axis] * FAT_STEPS_AHEAD, -FAT_AHEAD_MAX, FAT_AHEAD_MAX);
            (ahead < 0 ? bounds.min[axis] : bounds.max[axis]) += ahead;
        }
        bounds.valid = true;
    }
    // Also when nothing changed: a proxy left alone for two steps is moved to the broadphase's
    // static tree, which costs as much as a fresh insert, and a moving object would soon leave it.
    broadphase.setAabb(object.getBroadphaseHandle(), bounds.min, bounds.max, &dispatcher);
}

void WorldState::WakeBodiesIn(const btVector3& min, const btVector3& max)
{
    // Bodies fall asleep only during steps, so the list from the last step holds every candidate.
    for (const std::uint32_t index : sleepers)
    {
        BodySlot& b = bodies[index];
        if (!b.alive || !b.inWorld || b.type != BodyType::Dynamic || b.rigid->isActive())
        {
            continue;
        }
        btVector3 bodyMin, bodyMax;
        b.rigid->getAabb(bodyMin, bodyMax);
        if (TestAabbAgainstAabb2(min, max, bodyMin, bodyMax))
        {
            b.rigid->activate(true);
        }
    }
}

void WorldState::ForgetCollider(std::uint32_t index)
{
    if (colliders[index].isTrigger)
    {
        triggers.ForgetTrigger(index);
    }
    contacts.Forget(index);
}

void WorldState::FreeCollider(std::uint32_t index)
{
    ColliderSlot& c = colliders[index];
    ForgetCollider(index);
    RemoveColliderObject(index);
    c.object.reset();
    c.shape.reset();
    c.test = {};
    c.alive = false;
    c.body = NONE;
    c.generation = c.generation + 1 == 0 ? 1 : c.generation + 1;
    freeColliders.push_back(index);
}

} // namespace Engine::detail
