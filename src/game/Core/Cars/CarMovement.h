#pragma once
// The driving model of a car: a rigid body pushed by a forward force with lateral grip and a speed cap,
// steered by turning the car about its own vertical axis once per physics step, with a jump, knock-back on
// car-to-car contact and detection of tiles touched, tiles hit and the ground (the car is out).

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine
{
class Collider;
class RigidBody;
class SceneObject;
class Transform;
struct Collision;
} // namespace Engine

namespace Tarvik::Configuration
{
class CarsConfig;
class GameConfig;
class GameFieldConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Core::Cars
{

class Car;

/// One car's movement; built by Car::Setup and driven by the car's frame update and its step, which
/// applies the car's controls (Turn, StopTurn, Jump) before FixedUpdate.
class CarMovement
{
public:
    /// Depth under the tiles (the field's height) at which a car is out without touching the ground: one
    /// thrown past the ground's edge, or through it within one step, would otherwise fall for ever.
    static constexpr float FALL_OUT_DEPTH = 60.0f; ///< world units

    /// Makes the body kinematic and listens to the car's contacts and trigger changes.
    CarMovement(Car& car, const Configuration::GameConfig& gameConfig, Engine::Transform& carTransform,
                Engine::Collider& triggerCollider, Engine::RigidBody& rigidBody);
    CarMovement(const CarMovement&) = delete;
    CarMovement& operator=(const CarMovement&) = delete;

    /// Speed corrector 1, trigger on, body dynamic.
    void StartMotion();
    /// Trigger off, no velocity, body kinematic.
    void StopMotion();
    /// Steering, -1 .. 1, once per physics step while the race runs: the turn rate eases towards
    /// yaw x direction and the car turns by it (degrees per call).
    void Turn(float direction);
    /// No steering this physics step: the turn rate decays, the car does not turn.
    void StopTurn();
    /// Asks for a jump in the next physics step; dropped while charged, while one waits, or within
    /// minJumpInterval seconds of the last jump.
    void Jump();
    /// As Jump, for a request made at askedAt (seconds since start), judged against the last jump then.
    void Jump(float askedAt);
    /// True when Jump(askedAt) would be taken now: not charged, none waiting, the last jump long enough ago.
    bool WouldTakeJump(float askedAt) const;
    /// Marks the car as launched by a jumper trampoline, only while its trigger overlaps a tile.
    void Charge();
    /// A force (continuous, acts during the next step) or an impulse on the body.
    void AddForce(const Engine::Vec3& force, Engine::ForceMode forceMode);

    /// Per-frame update (Update phase): the engine sound follows the player's speed.
    void Update();
    /// Per-physics-step update, from Car::Step while the race runs: force model and waiting jump; a car
    /// FALL_OUT_DEPTH under the tiles (or at no height at all) falls out, once.
    void FixedUpdate();

    /// Forward axis x force.
    Engine::Vec3 MovingForce() const;
    /// The body's velocity, world units per second.
    Engine::Vec3 RigidBodyVelocity() const;
    /// The body's world position.
    Engine::Vec3 RigidBodyPosition() const;
    /// Current turn rate, degrees per steering call.
    float YawSpeed() const { return yawSpeed; }
    /// Factor on the squared speed cap; 1 from the start of motion.
    float SpeedCorrector() const { return speedCorrector; }
    void SetSpeedCorrector(float value) { speedCorrector = value; }
    /// Launched by a jumper trampoline and not landed yet.
    bool IsCharged() const { return isCharged; }
    /// Tiles the trigger overlaps now.
    int ContiguousHexagonsCount() const { return contiguousHexagonsCount; }
    /// The trigger overlaps no tile since it last left one.
    bool PlayerInAir() const { return playerInAir; }

private:
    void OnTriggerEnter(Engine::Collider& other);
    void OnTriggerExit(Engine::Collider& other);
    void OnCollisionEnter(const Engine::Collision& collision);
    void HitByCar(const Engine::Collision& collision);
    void UpdateTurnVibration();
    float Now() const;

    Engine::RigidBody& rigidBody;
    Car& car;
    const Configuration::GameConfig& gameConfig;
    const Configuration::CarsConfig& carsConfig;
    const Configuration::GameFieldConfig& gameFieldConfig;
    Engine::Collider& triggerCollider;
    Engine::Transform& carTransform;
    int contiguousHexagonsCount = 0;
    float lastJumpTime = 0.0f;
    float yawSpeed = 0.0f;
    bool waitForJump = false;
    float turnVibrationTimer;
    bool vibratesNow = false;
    float vibrationDuration;
    bool playerInAir = false;
    float speedCorrector = 1.0f;
    bool isCharged = false;
    bool fellBelowField = false;
    Engine::Subscription<Engine::Collider&> triggerEnterSubscription;
    Engine::Subscription<Engine::Collider&> triggerExitSubscription;
    Engine::Subscription<const Engine::Collision&> collisionSubscription;
};

} // namespace Tarvik::Core::Cars
