#pragma once
// A rigid body on a scene object: the physics world moves the object (dynamic) or the object moves the
// body (kinematic). Colliders on the same object and on its children (without a body of their own)
// make up its shape. Code that moves or turns the transform (a steering turn each physics step)
// reaches the body before the next world step; after each step the transform follows the body.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine
{

class PhysicsScene;

class RigidBody : public Component
{
public:
    /// Kilograms, > 0.
    float Mass() const { return mass; }
    void SetMass(float value);
    /// Kinematic bodies are moved by code only; switching to dynamic lets gravity and forces act.
    bool IsKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    /// Whether the world's gravity acts (set before the body is first enabled).
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value) { useGravity = value; }
    /// Fraction of velocity lost per second, 0..1 (set before the body is first enabled).
    float Drag() const { return drag; }
    void SetDrag(float value) { drag = value; }
    /// Fraction of spin lost per second, 0..1 (set before the body is first enabled).
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value) { angularDrag = value; }
    /// World axes about which the body never turns (set before the body is first enabled).
    glm::bvec3 FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(glm::bvec3 value) { freezeRotation = value; }

    /// Metres per second.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// Radians per second about world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    /// A continuous force (acts during the next physics step) or an impulse (at once); ignored while
    /// kinematic or disabled.
    void AddForce(const Vec3& value, ForceMode mode = ForceMode::Force);
    /// World position of the body (the transform's after each step).
    Vec3 Position() const;

    /// The world's handle of this body (invalid before the body exists).
    BodyId Id() const { return id; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureBody();
    PhysicsScene* physics = nullptr;
    BodyId id;
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::bvec3 freezeRotation{false};
    std::uint64_t syncedStamp = 0;
    std::uint64_t order = 0;              ///< when it was registered with the physics scene
    RigidBody* nextOnTransform = nullptr; ///< the next one on the same transform (see PhysicsScene)

    friend class Collider;
    friend class PhysicsScene;
};

} // namespace Engine
