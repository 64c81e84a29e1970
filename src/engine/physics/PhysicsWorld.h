#pragma once
// The rigid-body world: bodies, colliders, layers, the fixed step, its events and the queries.
//
// Everything is addressed by handles with generation counters. Nothing calls back into the game
// during a step: contacts and trigger overlaps are collected while Bullet steps and handed out
// after it, through Contacts() and Triggers(), sorted by handle index.
//
// Rules worth knowing:
// - Solid colliders attached to a body make up that body's shape; a body collides on the union of
//   its solid colliders' layers (give them one layer), and its friction and restitution are those
//   of its first solid collider. A body without solid colliders moves but touches nothing.
// - Contacts need at least one dynamic body; static and kinematic colliders never touch each other.
// - Triggers never push anything. A trigger detects every collider whose shape really overlaps its
//   own (solid or trigger, static or not), except the colliders of its own body.
// - Trigger events belong to their `trigger`. When a collider leaves the world (disabled, destroyed,
//   its body disabled or destroyed), its own overlaps end with no event, and every trigger that
//   overlapped it gets an exit after the next step, so enters minus exits always counts right.
// - Same calls in the same order give bit-identical results.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine
{

namespace detail
{
class WorldState;
}

/// A Bullet world driven by the game's fixed-step loop; main thread only.
class PhysicsWorld
{
public:
    /// An empty world with the given gravity (metres per second squared).
    explicit PhysicsWorld(glm::vec3 gravity = {0.0f, -9.81f, 0.0f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity in metres per second squared.
    glm::vec3 Gravity() const;
    /// Changes gravity for every body that uses it.
    void SetGravity(glm::vec3 gravity);

    // ---- Bodies ------------------------------------------------------------------------------

    /// Adds a body (enabled, awake). Mass or damping out of range throws std::out_of_range.
    BodyId CreateBody(const BodyDesc& desc);
    /// Removes a body and every collider attached to it; false when the handle was not alive.
    bool DestroyBody(BodyId id);
    /// True while the handle names a body that has not been destroyed.
    bool IsAlive(BodyId id) const;
    /// Takes a body and its colliders out of the world, or puts them back (awake, forces cleared).
    void SetBodyEnabled(BodyId id, bool enabled);
    /// True unless the body was disabled.
    bool IsEnabled(BodyId id) const;
    /// Dynamic or kinematic.
    BodyType BodyTypeOf(BodyId id) const;
    /// Switches between dynamic and kinematic; velocities reset to zero, the pose is kept.
    void SetBodyType(BodyId id, BodyType type);
    /// Kilograms.
    float Mass(BodyId id) const;
    /// Kilograms, > 0; the inertia follows. Kept for later when the body is kinematic.
    void SetMass(BodyId id, float mass);
    /// Metres per second (a kinematic body's comes from its last move).
    glm::vec3 Velocity(BodyId id) const;
    /// Metres per second; wakes the body. Ignored for kinematic bodies.
    void SetVelocity(BodyId id, glm::vec3 velocity);
    /// Radians per second about world axes.
    glm::vec3 AngularVelocity(BodyId id) const;
    /// Radians per second; wakes the body. Ignored for kinematic bodies.
    void SetAngularVelocity(BodyId id, glm::vec3 velocity);
    /// Pushes a dynamic body through its centre of mass and wakes it; ignored for kinematic or
    /// disabled bodies. Force and Acceleration act during the next step only.
    void AddForce(BodyId id, glm::vec3 value, ForceMode mode = ForceMode::Force);
    /// Teleports a body; a kinematic body gains no velocity from it. Wakes the body.
    void SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation);
    /// Moves a kinematic body to this pose over the next step; its velocity follows from the move
    /// and it pushes dynamic bodies on its way. Throws std::invalid_argument for a dynamic body.
    void MoveKinematic(BodyId id, glm::vec3 position, glm::quat rotation);
    /// World pose of the body.
    Pose BodyPose(BodyId id) const;
    /// True while Bullet has put the body to sleep.
    bool IsSleeping(BodyId id) const;
    /// The caller's value from BodyDesc.
    std::uint64_t BodyUserData(BodyId id) const;
    /// Colliders attached to the body, in creation order.
    std::vector<ColliderId> BodyColliders(BodyId id) const;

    // ---- Colliders ---------------------------------------------------------------------------

    /// Adds a collider (enabled); attached to desc.body when valid, else static at desc.position.
    /// Bad shape sizes or layer throw std::out_of_range; a dead body or bad hull std::invalid_argument.
    ColliderId CreateCollider(const ColliderDesc& desc);
    /// Removes a collider; false when the handle was not alive.
    bool DestroyCollider(ColliderId id);
    /// True while the handle names a collider that has not been destroyed.
    bool IsAlive(ColliderId id) const;
    /// Takes a collider out of the world (no contacts, trigger events or query hits) or back in.
    void SetColliderEnabled(ColliderId id, bool enabled);
    /// True when the collider and its body (if any) are both enabled.
    bool IsEnabled(ColliderId id) const;
    /// Layer 0 .. PHYSICS_LAYER_COUNT - 1.
    int ColliderLayer(ColliderId id) const;
    /// Moves a collider to another layer; pairs that the matrix now forbids end after the next step.
    void SetColliderLayer(ColliderId id, int layer);
    /// True for trigger volumes.
    bool ColliderIsTrigger(ColliderId id) const;
    /// The owning body; the invalid handle for a static collider.
    BodyId ColliderBody(ColliderId id) const;
    /// The caller's value from ColliderDesc.
    std::uint64_t ColliderUserData(ColliderId id) const;
    /// Metres, > 0; for capsule colliders only (std::invalid_argument otherwise). Old contacts are
    /// dropped and a body's inertia is recomputed.
    void SetCapsuleRadius(ColliderId id, float radius);
    /// Metres, total height including the caps, >= 0; for capsule colliders only.
    void SetCapsuleHeight(ColliderId id, float height);
    /// Moves a static collider (not attached to a body, std::invalid_argument otherwise) and wakes
    /// the bodies around its old and new place.
    void SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation);
    /// World pose of the collider (an attached one follows its body).
    Pose ColliderPose(ColliderId id) const;
    /// Convex hulls built so far: colliders with the same corners (the tiles of one mesh at one
    /// scale) share one, which lives as long as any of them.
    std::size_t HullsBuilt() const;

    // ---- Layers ------------------------------------------------------------------------------

    /// Lets layers a and b collide or not (both ways); all pairs collide at first.
    void SetLayerCollision(int a, int b, bool collide);
    /// True when colliders on layers a and b collide and detect each other.
    bool LayerCollides(int a, int b) const;

    // ---- Step and events ---------------------------------------------------------------------

    /// Advances the world by dt seconds (> 0) in exactly one Bullet step, then gathers events.
    /// The game owns the fixed-step accumulator and calls this once per physics step.
    void Step(float dt);
    /// Contacts that began in the last step, one event per side; valid until the next Step.
    const std::vector<ContactEvent>& Contacts() const;
    /// Trigger enters and exits of the last step; valid until the next Step.
    const std::vector<TriggerEvent>& Triggers() const;

    // ---- Queries (between steps) -------------------------------------------------------------

    /// Nearest collider hit by a ray on layers in layerMask, skipping ignoreBody's colliders and,
    /// unless hitTriggers, trigger volumes. A ray that starts inside a collider does not hit that
    /// collider (it reports the next one it enters). direction need not be unit length.
    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask = ALL_LAYERS, BodyId ignoreBody = {},
                                  bool hitTriggers = false) const;
    /// Colliders on layers in layerMask whose shapes touch the sphere, in handle order.
    std::vector<ColliderId> OverlapSphere(glm::vec3 centre, float radius,
                                          std::uint32_t layerMask = ALL_LAYERS,
                                          bool includeTriggers = false) const;
    /// OverlapSphere into a list the caller keeps (cleared first), so a query every step needs no
    /// new memory.
    void OverlapSphere(glm::vec3 centre, float radius, std::vector<ColliderId>& hits,
                       std::uint32_t layerMask = ALL_LAYERS, bool includeTriggers = false) const;
    /// True when any collider on layers in layerMask touches the sphere.
    bool CheckSphere(glm::vec3 centre, float radius, std::uint32_t layerMask = ALL_LAYERS,
                     bool includeTriggers = false) const;

private:
    std::unique_ptr<detail::WorldState> state;
};

} // namespace Engine
