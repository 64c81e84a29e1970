#include <algorithm>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/WorldState.h"

namespace Engine
{

using detail::ColliderSlot;
using detail::NONE;
using detail::ToGlm;

namespace
{

// Metres around a moved static collider within which sleeping bodies are woken.
constexpr btScalar WAKE_SLACK = 0.1f;

// Gives a collider a built shape; a shape of its own names the collider by its user index.
void TakeShape(ColliderSlot& c, const std::shared_ptr<detail::SharedShape>& built, std::uint32_t index)
{
    c.shape = std::shared_ptr<btCollisionShape>(built, built->built.shape.get());
    c.test = built->built.test;
    if (!built->cached)
    {
        c.shape->setUserIndex(static_cast<int>(index));
    }
}

// Replaces a collider's shape; the old one lives until nothing in Bullet refers to it.
void ReplaceShape(detail::WorldState& s, std::uint32_t index, const ShapeDesc& desc)
{
    const std::shared_ptr<detail::SharedShape> built = s.shapes.Get(desc);
    ColliderSlot& c = s.colliders[index];
    const std::shared_ptr<btCollisionShape> old = std::move(c.shape);
    TakeShape(c, built, index);
    c.shapeDesc = desc;
    if (c.object)
    {
        // Out and back in drops the pairs and contacts cached for the old size.
        s.RemoveColliderObject(index);
        c.object->setCollisionShape(c.shape.get());
        s.RefreshColliderObject(index);
    }
    else
    {
        s.RebuildBody(c.body);
    }
}

} // namespace

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc)
{
    detail::RequireLayer(desc.layer);
    detail::RequireRange(desc.friction, 0.0f, 1e6f, "friction");
    detail::RequireRange(desc.restitution, 0.0f, 1.0f, "restitution");
    detail::RequireFinite(desc.localPosition, "collider local position");
    detail::RequireFinite(desc.position, "collider position");
    const glm::quat localRotation = detail::RequireRotation(desc.localRotation, "collider local rotation");
    const glm::quat rotation = detail::RequireRotation(desc.rotation, "collider rotation");
    const bool attached = desc.body.IsValid();
    if (attached)
    {
        state->LiveBody(desc.body);
    }
    // Built before a slot is taken, so a bad record leaves the world as it was.
    const std::shared_ptr<detail::SharedShape> built = state->shapes.Get(desc.shape);

    std::uint32_t index;
    if (state->freeColliders.empty())
    {
        index = static_cast<std::uint32_t>(state->colliders.size());
        state->colliders.emplace_back();
        state->colliders.back().generation = 1;
    }
    else
    {
        index = state->freeColliders.back();
        state->freeColliders.pop_back();
    }
    ColliderSlot& c = state->colliders[index];
    c.alive = true;
    c.enabled = true;
    c.isTrigger = desc.isTrigger;
    c.layer = desc.layer;
    c.body = attached ? desc.body.index : NONE;
    c.userData = desc.userData;
    c.friction = desc.friction;
    c.restitution = desc.restitution;
    c.shapeDesc = desc.shape;
    TakeShape(c, built, index);
    c.local =
        attached ? detail::MakeTransform(desc.localPosition, localRotation) : btTransform::getIdentity();
    c.localIsIdentity =
        !attached || (desc.localPosition == glm::vec3(0.0f) && localRotation == glm::quat(1, 0, 0, 0));
    c.inWorld = false;
    c.givenRotation = attached ? glm::quat(0.0f, 0.0f, 0.0f, 0.0f) : desc.rotation;
    if (!attached || desc.isTrigger)
    {
        c.object = std::make_unique<detail::TrackedObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setWorldTransform(attached ? state->WorldTransform(c)
                                             : detail::MakeTransform(desc.position, rotation));
        c.object->setFriction(desc.friction);
        c.object->setRestitution(desc.restitution);
        c.object->setUserIndex(static_cast<int>(index));
        c.object->setUserIndex2(
            static_cast<int>(desc.isTrigger ? detail::ObjectKind::Trigger : detail::ObjectKind::StaticSolid));
        c.object->setUserIndex3(attached ? static_cast<int>(desc.body.index) : -1);
        if (desc.isTrigger)
        {
            c.object->setCollisionFlags(c.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        // Sleeping static objects are skipped by Bullet's per-step bounds pass; we refresh them when they
        // move.
        c.object->setActivationState(ISLAND_SLEEPING);
    }
    if (attached)
    {
        state->bodies[c.body].colliders.push_back(index);
    }
    if (c.object)
    {
        state->RefreshColliderObject(index);
    }
    else
    {
        state->RebuildBody(c.body);
    }
    return state->ColliderHandle(index);
}

bool PhysicsWorld::DestroyCollider(ColliderId id)
{
    if (!IsAlive(id))
    {
        return false;
    }
    ColliderSlot& c = state->colliders[id.index];
    const std::uint32_t body = c.body;
    const bool solidChild = body != NONE && !c.isTrigger;
    state->FreeCollider(id.index);
    if (body != NONE)
    {
        std::erase(state->bodies[body].colliders, id.index);
        if (solidChild)
        {
            state->RebuildBody(body);
        }
    }
    return true;
}

bool PhysicsWorld::IsAlive(ColliderId id) const
{
    return id.generation != 0 && id.index < state->colliders.size() && state->colliders[id.index].alive &&
           state->colliders[id.index].generation == id.generation;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled)
{
    ColliderSlot& c = state->LiveCollider(id);
    if (c.enabled == enabled)
    {
        return;
    }
    c.enabled = enabled;
    if (!enabled)
    {
        state->ForgetCollider(id.index);
    }
    if (c.object)
    {
        state->RefreshColliderObject(id.index);
    }
    else
    {
        state->RebuildBody(c.body);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const
{
    return state->ShouldBeInWorld(state->LiveCollider(id));
}

int PhysicsWorld::ColliderLayer(ColliderId id) const
{
    return state->LiveCollider(id).layer;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer)
{
    detail::RequireLayer(layer);
    ColliderSlot& c = state->LiveCollider(id);
    if (c.layer == layer)
    {
        return;
    }
    c.layer = layer;
    if (c.object)
    {
        state->RemoveColliderObject(id.index);
        state->RefreshColliderObject(id.index);
    }
    else
    {
        state->RebuildBody(c.body);
    }
}

bool PhysicsWorld::ColliderIsTrigger(ColliderId id) const
{
    return state->LiveCollider(id).isTrigger;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const
{
    const ColliderSlot& c = state->LiveCollider(id);
    return c.body == NONE ? BodyId{} : state->BodyHandle(c.body);
}

std::uint64_t PhysicsWorld::ColliderUserData(ColliderId id) const
{
    return state->LiveCollider(id).userData;
}

void PhysicsWorld::SetCapsuleRadius(ColliderId id, float radius)
{
    const ColliderSlot& c = state->LiveCollider(id);
    if (c.shapeDesc.type != ShapeType::Capsule)
    {
        throw std::invalid_argument("[Physics] SetCapsuleRadius needs a capsule collider");
    }
    ShapeDesc desc = c.shapeDesc;
    desc.radius = radius;
    ReplaceShape(*state, id.index, desc);
}

void PhysicsWorld::SetCapsuleHeight(ColliderId id, float height)
{
    const ColliderSlot& c = state->LiveCollider(id);
    if (c.shapeDesc.type != ShapeType::Capsule)
    {
        throw std::invalid_argument("[Physics] SetCapsuleHeight needs a capsule collider");
    }
    ShapeDesc desc = c.shapeDesc;
    desc.height = height;
    ReplaceShape(*state, id.index, desc);
}

void PhysicsWorld::SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation)
{
    detail::RequireFinite(position, "collider position");
    ColliderSlot& c = state->LiveCollider(id);
    if (c.body != NONE)
    {
        throw std::invalid_argument("[Physics] an attached collider follows its body; move the body");
    }
    const btTransform old = c.object->getWorldTransform();
    const btVector3 origin = detail::ToBt(position);
    detail::Move move{origin - old.getOrigin(), 0};
    btTransform pose(old.getBasis(), origin);
    // A sinking tile keeps its rotation: the basis built for the same rotation last time is
    // still right, and building it again (and checking the quaternion) is most of the cost.
    if (rotation != c.givenRotation)
    {
        pose = detail::MakeTransform(position, detail::RequireRotation(rotation, "collider rotation"));
        move = detail::MoveBetween(old, pose);
        c.givenRotation = rotation;
    }
    c.object->setWorldTransform(pose);
    // Put back where it was: travel stays, so the pairs' remembered gaps and overlaps stay good
    // (the bounds and the bodies around are still refreshed and woken as for any move).
    if (move.turn != 0 || origin != old.getOrigin())
    {
        c.object->travel += detail::TravelOf(move, c.test.bound);
    }
    if (!c.inWorld)
    {
        return;
    }
    state->RefreshBounds(*c.object, c.bounds, move.offset);
    if (state->sleepers.empty())
    {
        return;
    }
    // A body asleep on a sinking tile would otherwise hang in the air; resting bodies float a
    // contact margin above the surface, hence the slack.
    btVector3 oldMin, oldMax, newMin, newMax;
    c.shape->getAabb(old, oldMin, oldMax);
    c.shape->getAabb(pose, newMin, newMax);
    oldMin.setMin(newMin);
    oldMax.setMax(newMax);
    const btVector3 slack(WAKE_SLACK, WAKE_SLACK, WAKE_SLACK);
    state->WakeBodiesIn(oldMin - slack, oldMax + slack);
}

Pose PhysicsWorld::ColliderPose(ColliderId id) const
{
    const btTransform t = state->WorldTransform(state->LiveCollider(id));
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

std::size_t PhysicsWorld::HullsBuilt() const
{
    return state->shapes.HullsBuilt();
}

} // namespace Engine
