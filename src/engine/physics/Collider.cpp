/*
 * Keeps one collider in the physics world in step with its component's life. Enabling creates it
 * on first use and otherwise switches the existing one back on; disabling only switches it off,
 * and destroying removes it. PhysicsScene shares the layer and syncedStamp fields, comparing them
 * with the object to decide what to send before a step.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
ShapeDesc Scaled(ShapeDesc shape, float factor)
{
    shape.radius *= factor;
    shape.height *= factor;
    shape.halfExtents *= factor;
    for (auto& p : shape.points)
    {
        p *= factor;
    }
    return shape;
}
} // namespace

// The absolute value keeps sizes positive under mirroring: a scale of (1, -3, 2) gives 3.
float Collider::ScaleFactor() const
{
    const Vec3 s = glm::abs(GetTransform().LossyScale());
    return std::max({s.x, s.y, s.z});
}

void Collider::EnsureCollider()
{
    if (!physics || (id.IsValid() && physics->world.IsAlive(id)))
    {
        return;
    }
    const Transform& t = GetTransform();
    ColliderDesc desc;
    desc.shape = Scaled(shape, ScaleFactor());
    desc.isTrigger = trigger;
    desc.layer = layer = GetSceneObject().Layer();
    desc.friction = friction;
    desc.restitution = restitution;
    desc.userData = reinterpret_cast<std::uint64_t>(this);
    const Vec3 worldCentre = t.TransformPoint(center);
    // A body that has no physics scene counts as none, which leaves the collider static.
    attached = GetSceneObject().GetComponentInParent<RigidBody>();
    if (attached && attached->physics)
    {
        // The body must exist in the world first, because its id goes into the description.
        attached->EnsureBody();
        const Transform& bodyT = attached->GetTransform();
        const Quat inverse = glm::inverse(bodyT.Rotation());
        desc.body = attached->id;
        // The offset is in world units along the body's axes: an unrotated body at x = 10 and a
        // centre at x = 12 give 2.
        desc.localPosition = inverse * (worldCentre - bodyT.Position());
        desc.localRotation = glm::normalize(inverse * t.Rotation());
    }
    else
    {
        attached = nullptr;
        desc.position = worldCentre;
        desc.rotation = t.Rotation();
    }
    id = physics->world.CreateCollider(desc);
    syncedStamp = t.ChangeStamp();
    physics->Register(*this);
}

void Collider::OnEnable()
{
    if (!physics)
    {
        physics = PhysicsScene::Of(GetScene());
    }
    EnsureCollider();
    if (physics && physics->world.IsAlive(id))
    {
        if (!attached)
        {
            // The sync skips disabled colliders, so a static one may have moved unseen and needs
            // its pose sent here.
            const Transform& t = GetTransform();
            physics->world.SetColliderPose(id, t.TransformPoint(center), t.Rotation());
            syncedStamp = t.ChangeStamp();
        }
        physics->world.SetColliderEnabled(id, true);
        // A layer changed while the collider was off was passed over by the sync, which looks again.
        if (GetSceneObject().Layer() != layer)
        {
            physics->PoseChanged(GetTransform());
        }
    }
}

void Collider::OnDisable()
{
    if (physics && physics->world.IsAlive(id))
    {
        physics->world.SetColliderEnabled(id, false);
    }
}

void Collider::OnDestroy()
{
    if (physics)
    {
        physics->Unregister(*this);
        if (physics->world.IsAlive(id))
        {
            physics->world.DestroyCollider(id);
        }
    }
    id = {};
}

void Collider::SetRadius(float radius)
{
    shape.radius = radius;
    if (!physics || !physics->world.IsAlive(id))
    {
        return;
    }
    if (shape.type == ShapeType::Capsule)
    {
        physics->world.SetCapsuleRadius(id, radius * ScaleFactor());
        return;
    }
    // Other shapes have no live resize: the collider re-enters the world with its new size.
    const bool wasEnabled = physics->world.IsEnabled(id);
    // Unregistering first keeps the scene's lists free of duplicates, since EnsureCollider
    // registers again.
    physics->Unregister(*this);
    physics->world.DestroyCollider(id);
    id = {};
    EnsureCollider();
    // The new collider does not inherit the disabled state, so it is restored.
    if (!wasEnabled && physics->world.IsAlive(id))
    {
        physics->world.SetColliderEnabled(id, false);
    }
}

} // namespace Engine
