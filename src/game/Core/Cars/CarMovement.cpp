/*
 * Turns steering, jump requests and contacts into forces on the car's rigid body. Turn and Jump
 * only prepare a step: Turn rotates the car and Jump sets a flag, and FixedUpdate then pushes
 * along the new forward axis and spends the flag, so they must run before it. Trigger changes keep
 * a count of overlapped tiles, which decides whether the car is airborne and when a trampoline
 * charge ends. Solid collisions are sorted by layer into car hits, the ground and tiles. Sound and
 * haptics are given for the player's car alone.
 */
#include "game/Core/Cars/CarMovement.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarTrampolineController.h"
#include "game/Core/Cars/CarViewController.h"
#include "game/Core/MatchEvents.h"
#include "game/Core/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik::Core::Cars
{

// The vibration timer starts at the largest float, so the first sharp turn on the ground pulses
// without waiting for a pause. The body stays kinematic until StartMotion.
CarMovement::CarMovement(Car& owner, const Configuration::GameConfig& config, Engine::Transform& transform,
                         Engine::Collider& trigger, Engine::RigidBody& body)
    : rigidBody(body), car(owner), gameConfig(config), carsConfig(config.CarsConfig()),
      gameFieldConfig(config.GameFieldConfig()), triggerCollider(trigger), carTransform(transform),
      turnVibrationTimer(std::numeric_limits<float>::max()),
      vibrationDuration(static_cast<float>(Engine::Haptics::LIGHT_PULSE_MS) / 1000.0f)
{
    rigidBody.SetIsKinematic(true);
    triggerEnterSubscription = {car.TriggerEnter, [this](Engine::Collider& other) { OnTriggerEnter(other); }};
    triggerExitSubscription = {car.TriggerExit, [this](Engine::Collider& other) { OnTriggerExit(other); }};
    collisionSubscription = {car.CollisionEnter,
                             [this](const Engine::Collision& collision) { OnCollisionEnter(collision); }};
}

// Jump times are compared on this clock, so a caller's askedAt must come from it too.
float CarMovement::Now() const
{
    return static_cast<float>(car.GetTime().TimeSinceStart());
}

void CarMovement::StartMotion()
{
    speedCorrector = 1.0f;
    triggerCollider.SetEnabled(true);
    rigidBody.SetIsKinematic(false);
}

void CarMovement::StopMotion()
{
    triggerCollider.SetEnabled(false);
    // Cleared while the body is still dynamic, so that a later StartMotion begins from rest.
    rigidBody.SetVelocity(Engine::Vec3(0.0f));
    rigidBody.SetIsKinematic(true);
}

void CarMovement::Turn(float direction)
{
    if (!car.RaceStarted())
    {
        return;
    }
    const float yaw = carsConfig.Yaw();
    // The easing is a fixed share per call and is not scaled by time, so the handling depends on
    // the physics rate. With a yaw of 3, an acceleration of 0.2 and direction 1, the rate goes
    // from 0 to 0.6 and then 1.08. The clamp holds the limit even for a direction outside -1 to 1.
    yawSpeed = Engine::Math::Lerp(yawSpeed, yaw * direction, carsConfig.YawAcceleration());
    yawSpeed = std::clamp(yawSpeed, -yaw, yaw);
    if (car.IsPlayerCar() && std::abs(direction) > carsConfig.MinTurnOffsetForVibration())
    {
        UpdateTurnVibration();
    }
    carTransform.Rotate(Engine::Math::UP, yawSpeed, Engine::Space::Self);
}

void CarMovement::StopTurn()
{
    yawSpeed = Engine::Math::Lerp(yawSpeed, 0.0f, carsConfig.YawDeceleration());
    // Ends any pulse or pause in progress, so the next sharp turn pulses at once.
    turnVibrationTimer = std::numeric_limits<float>::max();
    vibratesNow = false;
}

// Alternates between two phases that share one timer: a pulse lasting vibrationDuration, then a
// pause of DriftVibrationPause. No pulse starts in the air, but the timer keeps counting, so one
// may come on the first turning step after landing.
void CarMovement::UpdateTurnVibration()
{
    const float dt = car.GetTime().DeltaTime();
    if (vibratesNow)
    {
        if (turnVibrationTimer > vibrationDuration)
        {
            turnVibrationTimer = 0.0f;
            vibratesNow = false;
        }
        else
        {
            turnVibrationTimer += dt;
        }
        return;
    }
    if (turnVibrationTimer > carsConfig.DriftVibrationPause() && !playerInAir)
    {
        turnVibrationTimer = 0.0f;
        vibratesNow = true;
        if (auto* haptics = car.GetScene().GetService<Engine::Haptics>())
        {
            haptics->LightPulse();
        }
    }
    else
    {
        turnVibrationTimer += dt;
    }
}

void CarMovement::Jump()
{
    Jump(Now());
}

void CarMovement::Jump(float askedAt)
{
    if (WouldTakeJump(askedAt))
    {
        waitForJump = true;
    }
}

bool CarMovement::WouldTakeJump(float askedAt) const
{
    // lastJumpTime is when the jump was applied, not when it was asked for. With an interval of
    // 0.5 and a jump at 10.0, a request made at 10.4 is refused and one at 10.6 is taken, even if
    // it is judged later.
    return !isCharged && !waitForJump && askedAt - lastJumpTime > carsConfig.MinJumpInterval();
}

void CarMovement::Charge()
{
    // The charge is cleared by entering a tile from the air, so it is accepted only while the car
    // still has a tile to leave.
    if (contiguousHexagonsCount > 0)
    {
        isCharged = true;
    }
}

void CarMovement::AddForce(const Engine::Vec3& force, Engine::ForceMode forceMode)
{
    rigidBody.AddForce(force, forceMode);
}

Engine::Vec3 CarMovement::MovingForce() const
{
    return carTransform.Forward() * carsConfig.Force();
}

Engine::Vec3 CarMovement::RigidBodyVelocity() const
{
    return rigidBody.Velocity();
}

Engine::Vec3 CarMovement::RigidBodyPosition() const
{
    return rigidBody.Position();
}

void CarMovement::Update()
{
    if (!car.RaceStarted() || !car.IsPlayerCar())
    {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance())
    {
        const Engine::Vec3 v = rigidBody.Velocity();
        // This is a ratio of squares: half the top speed gives 0.25, and a car above the cap gives
        // more than 1.
        sound->SetRelativeVelocity(glm::dot(v, v) / carsConfig.MaxVelocitySqr());
    }
}

void CarMovement::FixedUpdate()
{
    // The ground ends a car's match when the car touches it. A car that missed it is out all the same once
    // it is well below it, so that the match ends; a body the physics lost (no number) counts as below.
    if (!fellBelowField && !(rigidBody.Position().y >= gameFieldConfig.FieldHeight() - FALL_OUT_DEPTH))
    {
        // Set first, so the effect and the event happen once here. This step applies no forces and
        // no waiting jump.
        fellBelowField = true;
        car.CarViewController().SpawnFalloutVFX();
        car.Events().CarFallOut.Raise(car);
        return;
    }
    const Engine::Vec3 velocity = rigidBody.Velocity();
    const Engine::Vec3 lateral = Engine::Math::Project(velocity, carTransform.Right());
    const float force = carsConfig.Force();
    // Sideways sliding weakens the push. With a slowdown of 0.5, a lateral speed of 4 and a force
    // of 10, grip is 0.8. The floor of 0 keeps a hard slide from turning the push backwards.
    const float grip = std::max(0.0f, 1.0f - carsConfig.DriftSlowdown() * glm::length(lateral) / force);
    const Engine::Vec3 forward = MovingForce();
    const float speedSqr = glm::dot(velocity, velocity);
    // The corrector scales the squared speed, so 0.25 halves the cap: for a top speed of 20, 400
    // becomes 100, which is a speed of 10. Vertical speed counts towards the cap as well.
    const float capSqr = carsConfig.MaxVelocitySqr() * speedCorrector;
    const Engine::Vec3 sideDrag = lateral * carsConfig.SideDrag();
    // Active braking is only for a lowered cap. At a corrector of 1, a car knocked above the cap
    // gets neither push nor side drag until it slows down.
    if (speedCorrector < 0.9999f && speedSqr > capSqr)
    {
        rigidBody.AddForce(-grip * forward - sideDrag, Engine::ForceMode::Force);
    }
    if (speedSqr < capSqr)
    {
        rigidBody.AddForce(grip * forward - sideDrag, Engine::ForceMode::Force);
    }

    if (waitForJump)
    {
        // A charged car refuses new jumps, so this means the charge came after the request was
        // taken. Vertical speed is removed so that the jump does not add to the launch.
        if (isCharged)
        {
            Engine::Vec3 v = rigidBody.Velocity();
            v.y = 0.0f;
            rigidBody.SetVelocity(v);
        }
        rigidBody.AddForce(carsConfig.JumpForce(), Engine::ForceMode::Impulse);
        lastJumpTime = Now();
        waitForJump = false;
        car.CarViewController().SpawnJumpEffect();
        car.Events().CarJumped.Raise(car);
        if (car.IsPlayerCar())
        {
            if (SoundManager* sound = SoundManager::Instance())
            {
                sound->PlayJump();
            }
        }
    }
}

void CarMovement::OnCollisionEnter(const Engine::Collision& collision)
{
    const int layer = collision.GetSceneObject().Layer();
    const auto& layers = gameConfig.LayersConfig();
    if (layer == carsConfig.CarLayer())
    {
        HitByCar(collision);
    }
    else if (layer == layers.GroundLayer())
    {
        car.CarViewController().SpawnFalloutVFX();
        car.Events().CarFallOut.Raise(car);
    }
    else if (layer == layers.HexagonLayer())
    {
        car.Events().CarHitHexagon.Raise(car, collision);
    }
}

void CarMovement::HitByCar(const Engine::Collision& collision)
{
    // The push acts on this car's body alone. Gloves on the other car punch this one even if it
    // wears its own; gloves on this car alone cancel the push; with none, the push is horizontal.
    const Engine::Vec3 n = collision.GetContact(0).normal;
    Car* other = collision.GetSceneObject().GetComponentInParent<Car>();
    // IsSetUp is tested before BoostersHandler, so the boosters of a car that is not yet built are
    // not touched.
    const bool otherHasGloves = other && other->IsSetUp() && other->BoostersHandler().HasGloves();
    const bool hasGloves = car.BoostersHandler().HasGloves();
    if (otherHasGloves)
    {
        const float f = other->BoostersHandler().GlovesForwardPunchForce();
        const float u = other->BoostersHandler().GlovesUpPunchForce();
        // The normal's height is replaced by the upward part. With a normal of (1, 0, 0), f of 10
        // and u of 0.5, the impulse is (10, 5, 0).
        rigidBody.AddForce(Engine::Vec3(n.x * f, u * f, n.z * f), Engine::ForceMode::Impulse);
        car.Events().GlovesPunched.Raise(car, *other);
    }
    else if (!hasGloves)
    {
        const float f = carsConfig.CollisionForce();
        rigidBody.AddForce(Engine::Vec3(n.x * f, 0.0f, n.z * f), Engine::ForceMode::Impulse);
    }
    if (!car.IsPlayerCar())
    {
        return;
    }
    if (auto* haptics = car.GetScene().GetService<Engine::Haptics>())
    {
        haptics->HeavyPulse();
    }
    if (SoundManager* sound = SoundManager::Instance())
    {
        if (hasGloves || otherHasGloves)
        {
            sound->PlayHitWithGloves();
        }
        else
        {
            sound->PlayHit();
        }
    }
}

void CarMovement::OnTriggerEnter(Engine::Collider& other)
{
    if (other.GetSceneObject().Layer() != gameConfig.LayersConfig().HexagonLayer())
    {
        return;
    }
    // Tested before the count is raised, so only a landing from the air ends the charge and makes
    // the shock wave. Rolling onto a neighbouring tile while still touching another leaves the
    // charge in place.
    if (isCharged && contiguousHexagonsCount == 0)
    {
        isCharged = false;
        car.TrampolineController().CreateShockWave();
    }
    ++contiguousHexagonsCount;
    car.Events().CarTouchedHexagon.Raise(other.GetSceneObject());
    playerInAir = false;
}

void CarMovement::OnTriggerExit(Engine::Collider& other)
{
    if (other.GetSceneObject().Layer() != gameConfig.LayersConfig().HexagonLayer())
    {
        return;
    }
    // The old value is compared, so leaving one of two tiles keeps the car grounded and leaving
    // the last one puts it in the air.
    const int before = contiguousHexagonsCount--;
    if (before == 1)
    {
        playerInAir = true;
    }
}

} // namespace Tarvik::Core::Cars
