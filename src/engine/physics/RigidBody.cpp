/*
 * Binds a component's lifecycle to one body in the physics world. The component's fields outlive
 * the body: they fill the description when it is created, while mass and kinematic changes are
 * also passed on to a live one. Disabling keeps the body and its handle; only destruction gives
 * them up.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsScene.h"

#include <spdlog/spdlog.h>

namespace Engine
{

void RigidBody::Awake()
{
    physics = PhysicsScene::Of(GetScene());
    if (!physics)
    {
        spdlog::warn("The rigid body of '{}' is in a scene without physics.", GetSceneObject().Name());
    }
}

// A live handle is reused, so repeated enables never make a second body; a stale one leads to a
// new body built from the stored settings.
void RigidBody::EnsureBody()
{
    if (!physics || (id.IsValid() && physics->world.IsAlive(id)))
    {
        return;
    }
    const Transform& t = GetTransform();
    BodyDesc desc;
    desc.type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    desc.mass = mass;
    desc.position = t.Position();
    desc.rotation = t.Rotation();
    desc.linearDamping = drag;
    desc.angularDamping = angularDrag;
    desc.freezeRotation = freezeRotation;
    desc.useGravity = useGravity;
    // This address is valid only while the component lives, so OnDestroy must remove the body.
    desc.userData = reinterpret_cast<std::uint64_t>(this);
    id = physics->world.CreateBody(desc);
    syncedStamp = t.ChangeStamp();
    physics->Register(*this);
}

void RigidBody::OnEnable()
{
    EnsureBody();
    if (physics && physics->world.IsAlive(id))
    {
        const Transform& t = GetTransform();
        // The transform may have changed while disabled, so its pose is copied before the body is
        // switched on.
        physics->world.SetBodyPose(id, t.Position(), t.Rotation());
        syncedStamp = t.ChangeStamp();
        physics->world.SetBodyEnabled(id, true);
    }
}

void RigidBody::OnDisable()
{
    if (physics && physics->world.IsAlive(id))
    {
        physics->world.SetBodyEnabled(id, false);
    }
}

void RigidBody::OnDestroy()
{
    if (physics)
    {
        physics->Unregister(*this);
        if (physics->world.IsAlive(id))
        {
            physics->world.DestroyBody(id);
        }
    }
    id = {};
}

void RigidBody::SetMass(float value)
{
    mass = value;
    // Without a live body the stored mass waits for EnsureBody.
    if (physics && physics->world.IsAlive(id))
    {
        physics->world.SetMass(id, value);
    }
}

void RigidBody::SetIsKinematic(bool value)
{
    if (kinematic == value)
    {
        return;
    }
    kinematic = value;
    if (physics && physics->world.IsAlive(id))
    {
        physics->world.SetBodyType(id, value ? BodyType::Kinematic : BodyType::Dynamic);
    }
}

Vec3 RigidBody::Velocity() const
{
    return physics && physics->world.IsAlive(id) ? physics->world.Velocity(id) : Vec3(0);
}

void RigidBody::SetVelocity(const Vec3& velocity)
{
    // Velocity has no field here, so a value set before the body exists is lost.
    if (physics && physics->world.IsAlive(id))
    {
        physics->world.SetVelocity(id, velocity);
    }
}

Vec3 RigidBody::AngularVelocity() const
{
    return physics && physics->world.IsAlive(id) ? physics->world.AngularVelocity(id) : Vec3(0);
}

void RigidBody::SetAngularVelocity(const Vec3& velocity)
{
    if (physics && physics->world.IsAlive(id))
    {
        physics->world.SetAngularVelocity(id, velocity);
    }
}

void RigidBody::AddForce(const Vec3& value, ForceMode mode)
{
    if (physics && physics->world.IsAlive(id))
    {
        physics->world.AddForce(id, value, mode);
    }
}

Vec3 RigidBody::Position() const
{
    // Read from the transform, so it works without a body.
    return GetTransform().Position();
}

} // namespace Engine
