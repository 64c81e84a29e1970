/*
 * Manages rigid bodies as numbered slots in the shared world state, each holding settings next to
 * the Bullet body they drive. Creation fills a fresh or recycled slot, and destruction empties it
 * and raises its generation, which is how old handles stop matching. The calls in between look the
 * slot up by handle, then read or change its Bullet body. Changes of type or enabled state take
 * the body out of the Bullet world or put it back, while velocity, force and pose calls work on it
 * in place and take effect in the next step.
 */
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldState.h"

namespace Engine
{

using detail::BodySlot;
using detail::ToBt;
using detail::ToGlm;

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc)
{
    // All checks run before a slot is taken, so a rejected record leaves the slot list and the
    // free list unchanged.
    detail::RequirePositive(desc.mass, "body mass");
    detail::RequireRange(desc.linearDamping, 0.0f, 1.0f, "linear damping");
    detail::RequireRange(desc.angularDamping, 0.0f, 1.0f, "angular damping");
    detail::RequireFinite(desc.position, "body position");
    const glm::quat rotation = detail::RequireRotation(desc.rotation, "body rotation");

    std::uint32_t index;
    if (state->freeBodies.empty())
    {
        index = static_cast<std::uint32_t>(state->bodies.size());
        state->bodies.emplace_back();
        // Grown with the slots, so that a step never has to.
        state->posesBefore.resize(state->bodies.size());
        // Starts at 1 because 0 marks the "no body" handle. A recycled slot keeps the generation
        // DestroyBody gave it.
        state->bodies.back().generation = 1;
    }
    else
    {
        index = state->freeBodies.back();
        state->freeBodies.pop_back();
    }
    BodySlot& b = state->bodies[index];
    b.alive = true;
    b.enabled = true;
    b.type = desc.type;
    b.mass = desc.mass;
    b.userData = desc.userData;

    // With no motion state, Bullet takes the starting pose from m_startWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, &state->placeholder);
    info.m_startWorldTransform = detail::MakeTransform(desc.position, rotation);
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    b.rigid = std::make_unique<detail::TrackedBody>(info);
    b.rigid->setUserIndex(static_cast<int>(index));
    b.rigid->setUserIndex2(static_cast<int>(detail::ObjectKind::Body));
    b.rigid->setUserIndex3(static_cast<int>(index));
    // A factor of 0 stops turning about that world axis: freezing x and z gives (0, 1, 0), so the
    // body can only spin about y.
    b.rigid->setAngularFactor(btVector3(desc.freezeRotation.x ? 0 : 1, desc.freezeRotation.y ? 0 : 1,
                                        desc.freezeRotation.z ? 0 : 1));
    if (!desc.useGravity)
    {
        // The flag must be set before the body joins the world, because Bullet gives an added
        // dynamic body the world's gravity unless it finds this flag.
        b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.rigid->setGravity(btVector3(0, 0, 0));
    }
    state->RebuildBody(index);
    return state->BodyHandle(index);
}

bool PhysicsWorld::DestroyBody(BodyId id)
{
    if (!IsAlive(id))
    {
        return false;
    }
    BodySlot& b = state->bodies[id.index];
    // Bullet's world keeps a plain pointer to the body, so it has to leave before b.rigid is freed
    // below.
    state->RemoveBodyObject(id.index);
    for (const std::uint32_t c : b.colliders)
    {
        state->FreeCollider(c);
    }
    b.colliders.clear();
    b.children.clear();
    b.compound.reset();
    b.rigid.reset();
    b.alive = false;
    // Destroying generation 1 leaves 2, so the old handle fails IsAlive even after the slot is
    // reused. If the sum wraps to 0, 1 is used instead, as 0 never names a live body.
    b.generation = b.generation + 1 == 0 ? 1 : b.generation + 1;
    state->freeBodies.push_back(id.index);
    return true;
}

bool PhysicsWorld::IsAlive(BodyId id) const
{
    return id.generation != 0 && id.index < state->bodies.size() && state->bodies[id.index].alive &&
           state->bodies[id.index].generation == id.generation;
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled)
{
    BodySlot& b = state->LiveBody(id);
    if (b.enabled == enabled)
    {
        return;
    }
    b.enabled = enabled;
    if (!enabled)
    {
        for (const std::uint32_t c : b.colliders)
        {
            state->ForgetCollider(c);
        }
        state->RemoveBodyObject(id.index);
        // Drops forces still waiting for a step. AddForce ignores disabled bodies, so none build
        // up before the body returns.
        b.rigid->clearForces();
    }
    else
    {
        state->AddBodyObject(id.index);
        b.rigid->activate(true);
    }
    for (const std::uint32_t c : b.colliders)
    {
        state->RefreshColliderObject(c);
    }
}

bool PhysicsWorld::IsEnabled(BodyId id) const
{
    return state->LiveBody(id).enabled;
}

BodyType PhysicsWorld::BodyTypeOf(BodyId id) const
{
    return state->LiveBody(id).type;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type)
{
    BodySlot& b = state->LiveBody(id);
    if (b.type == type)
    {
        return;
    }
    btRigidBody& rigid = *b.rigid;
    // Out and back in: Bullet keeps dynamic and kinematic bodies apart in its filters and lists.
    state->RemoveBodyObject(id.index);
    b.type = type;
    state->ApplyBodyType(b);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    // Bullet measures a kinematic body's velocity from this pose to the current one; an outdated
    // pose here would show up as a sudden speed.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.clearForces();
    if (type == BodyType::Dynamic && !(rigid.getFlags() & BT_DISABLE_WORLD_GRAVITY))
    {
        // Bullet stores gravity as a force scaled by mass, so this has to follow ApplyBodyType.
        rigid.setGravity(state->gravity);
    }
    state->AddBodyObject(id.index);
    rigid.activate(true);
}

float PhysicsWorld::Mass(BodyId id) const
{
    return state->LiveBody(id).mass;
}

void PhysicsWorld::SetMass(BodyId id, float mass)
{
    detail::RequirePositive(mass, "body mass");
    BodySlot& b = state->LiveBody(id);
    // Stored for kinematic bodies too; SetBodyType applies it when the body becomes dynamic.
    b.mass = mass;
    if (b.type == BodyType::Dynamic)
    {
        state->ApplyBodyType(b);
        b.rigid->activate(true);
    }
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const
{
    return ToGlm(state->LiveBody(id).rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity)
{
    detail::RequireFinite(velocity, "velocity");
    BodySlot& b = state->LiveBody(id);
    if (b.type == BodyType::Dynamic)
    {
        b.rigid->setLinearVelocity(ToBt(velocity));
        b.rigid->activate(true);
    }
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const
{
    return ToGlm(state->LiveBody(id).rigid->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity)
{
    detail::RequireFinite(velocity, "angular velocity");
    BodySlot& b = state->LiveBody(id);
    if (b.type == BodyType::Dynamic)
    {
        b.rigid->setAngularVelocity(ToBt(velocity));
        b.rigid->activate(true);
    }
}

void PhysicsWorld::AddForce(BodyId id, glm::vec3 value, ForceMode mode)
{
    detail::RequireFinite(value, "force");
    BodySlot& b = state->LiveBody(id);
    if (b.type != BodyType::Dynamic || !b.enabled)
    {
        return;
    }
    btRigidBody& rigid = *b.rigid;
    switch (mode)
    {
    case ForceMode::Force:
        rigid.applyCentralForce(ToBt(value));
        break;
    case ForceMode::Acceleration:
        // Multiplying by mass cancels Bullet's later division: 3 m/s² on a 2 kg body becomes 6 N.
        // VelocityChange does the same with an impulse, 6 N·s giving 3 m/s.
        rigid.applyCentralForce(ToBt(value * b.mass));
        break;
    case ForceMode::Impulse:
        rigid.applyCentralImpulse(ToBt(value));
        break;
    case ForceMode::VelocityChange:
        rigid.applyCentralImpulse(ToBt(value * b.mass));
        break;
    }
    // Bullet neither wakes a sleeping body for a force nor integrates a sleeping one.
    rigid.activate(true);
}

void PhysicsWorld::SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation)
{
    detail::RequireFinite(position, "body position");
    const btTransform pose =
        detail::MakeTransform(position, detail::RequireRotation(rotation, "body rotation"));
    BodySlot& b = state->LiveBody(id);
    btRigidBody& rigid = *b.rigid;
    state->PlaceBody(b, pose, false);
    // Bullet derives a kinematic body's velocity from the interpolation pose to the new one.
    rigid.setInterpolationWorldTransform(pose);
    // Clears what the last MoveKinematic left behind. A dynamic body keeps its velocity through
    // the teleport.
    if (b.type == BodyType::Kinematic)
    {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    // The forced form is needed because Bullet otherwise ignores the call for kinematic bodies.
    rigid.activate(true);
}

void PhysicsWorld::MoveKinematic(BodyId id, glm::vec3 position, glm::quat rotation)
{
    detail::RequireFinite(position, "body position");
    const btTransform pose =
        detail::MakeTransform(position, detail::RequireRotation(rotation, "body rotation"));
    BodySlot& b = state->LiveBody(id);
    if (b.type != BodyType::Kinematic)
    {
        throw std::invalid_argument("[Physics] MoveKinematic needs a kinematic body");
    }
    // Unlike SetBodyPose, the interpolation pose is not reset here, so the step sees the distance
    // moved: 0.1 m in a 0.02 s step reads as 5 m/s.
    state->PlaceBody(b, pose, true);
}

Pose PhysicsWorld::BodyPose(BodyId id) const
{
    const btTransform& t = state->LiveBody(id).rigid->getWorldTransform();
    // Bullet keeps the rotation as a matrix, so the quaternion may come back with all signs
    // flipped, which is the same rotation.
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

bool PhysicsWorld::IsSleeping(BodyId id) const
{
    return state->LiveBody(id).rigid->getActivationState() == ISLAND_SLEEPING;
}

std::uint64_t PhysicsWorld::BodyUserData(BodyId id) const
{
    return state->LiveBody(id).userData;
}

std::vector<ColliderId> PhysicsWorld::BodyColliders(BodyId id) const
{
    std::vector<ColliderId> result;
    for (const std::uint32_t c : state->LiveBody(id).colliders)
    {
        // Handles are built into a separate list, so the caller can destroy colliders while
        // walking it.
        result.push_back(state->ColliderHandle(c));
    }
    return result;
}

} // namespace Engine
