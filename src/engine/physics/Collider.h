#pragma once
// A collider on a scene object: a capsule, box, sphere or convex hull, solid or trigger, on the
// object's layer. Attached to the nearest RigidBody on the object or its ancestors; without one it is
// static and follows its transform when code moves it (a sinking tile). Deactivating the object takes
// the collider out of the world; reactivating puts it back. Sizes are given in the object's own units
// and multiplied by the largest component of its world scale when the collider enters the world.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine
{

class PhysicsScene;
class RigidBody;

class Collider : public Component
{
public:
    Collider() = default;
    explicit Collider(ShapeDesc shape, bool isTrigger = false) : shape(std::move(shape)), trigger(isTrigger)
    {
    }

    /// The shape in the object's frame (without the centre offset).
    const ShapeDesc& Shape() const { return shape; }
    /// Replaces the shape before the collider enters the world.
    void SetShape(ShapeDesc value) { shape = std::move(value); }
    /// Offset of the shape from the object's origin, in its own frame.
    const Vec3& Center() const { return center; }
    void SetCenter(const Vec3& value) { center = value; }
    /// Triggers detect overlaps and never push.
    bool IsTrigger() const { return trigger; }
    void SetIsTrigger(bool value) { trigger = value; }
    float Friction() const { return friction; }
    void SetFriction(float value) { friction = value; }
    float Restitution() const { return restitution; }
    void SetRestitution(float value) { restitution = value; }

    /// Capsule or sphere radius in the object's units; changeable at run time.
    float Radius() const { return shape.radius; }
    void SetRadius(float radius);

    /// The body this collider belongs to, or null for a static collider.
    RigidBody* AttachedRigidbody() const { return attached; }
    /// The world's handle (invalid while the collider is out of the world for good).
    ColliderId Id() const { return id; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureCollider();
    float ScaleFactor() const;

    PhysicsScene* physics = nullptr;
    ShapeDesc shape;
    Vec3 center{0};
    bool trigger = false;
    float friction = 0.5f;
    float restitution = 0.0f;
    RigidBody* attached = nullptr;
    ColliderId id;
    int layer = 0;
    std::uint64_t syncedStamp = 0;
    std::uint64_t order = 0;             ///< when it was registered with the physics scene
    Collider* nextOnTransform = nullptr; ///< the next one on the same transform (see PhysicsScene)

    friend class PhysicsScene;
};

} // namespace Engine
