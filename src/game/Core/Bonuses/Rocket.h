#pragma once
// One homing rocket. It waits in a launcher slot until the slot launches it; then, once per frame
// (routine phase), it turns towards its target, flies on above a minimum height and self-destructs when
// its lifetime is over. Touching a car (after the physics step) pushes that car and blows the rocket up.
// The explosion effects are templates created under the rocket's parent, so they outlive the rocket.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"

#include <memory>
#include <string>

namespace Engine
{
class SceneObject;
} // namespace Engine

namespace Tarvik::Configuration
{
class CarsConfig;
class RocketLauncherConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Core
{
struct MatchEvents;
}

namespace Tarvik::Core::Cars
{
class Car;
}

namespace Tarvik::Core::Bonuses
{

/// The looks of a rocket, set in its template.
struct RocketEffects
{
    std::string outsideExplosionVFX;          ///< effect template of a self-destruction
    float durationOutsideExplosionVFX = 1.0f; ///< seconds that effect lives
    std::string hitVFX;                       ///< effect template of a hit on a car
    float durationHitVFX = 1.0f;              ///< seconds that effect lives
    Engine::Ref<Engine::SceneObject> trail;   ///< object of the instance whose effect plays while flying
};

/// The rocket component of the rocket template.
class Rocket : public Engine::Component
{
public:
    /// A rocket with these effects.
    explicit Rocket(RocketEffects effects);

    /// The car that carries the rocket and whether it is the player's (set when a slot loads it).
    void Setup(Cars::Car& rocketOwner, bool isOwnerPlayer);
    /// Starts the flight at the car (null: straight on) with these settings; the launch time is now.
    void Launch(Cars::Car* car, const Configuration::RocketLauncherConfig& config,
                const Configuration::CarsConfig& carsConfig);

    /// The car the rocket homes on, or null (none, or destroyed).
    Cars::Car* TargetCar() const { return targetCar.Get(); }
    /// The car that fired the rocket, or null once it is gone.
    Cars::Car* RocketOwner() const { return rocketOwner.Get(); }
    /// The owner car is the player's.
    bool IsOwnerPlayer() const { return isOwnerPlayer; }
    /// True once launched.
    bool IsLaunched() const { return config != nullptr; }
    /// True once it hit a car (it is destroyed at the end of that frame).
    bool IsRocketExploded() const { return isRocketExploded; }
    /// Scene time of the launch, seconds.
    float LaunchTime() const { return launchTime; }
    /// The effects of the template.
    const RocketEffects& Effects() const { return effects; }

    /// The record the rocket's launch, hit and self-destruction are published on: its owner's, taken at
    /// Setup and kept after the owner is gone (a record of its own, made when asked, before any Setup).
    MatchEvents& Events() const;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine Fly();
    void OnContact(Engine::SceneObject& other);
    void Explode(const std::string& effect, float duration);
    void PlayExplosionSound() const;

    RocketEffects effects;
    Engine::Ref<Engine::ParticleEffect> trailEffect;
    Engine::Ref<Cars::Car> targetCar;
    Engine::Ref<Cars::Car> rocketOwner;
    bool isOwnerPlayer = false;
    const Configuration::RocketLauncherConfig* config = nullptr;
    const Configuration::CarsConfig* carsConfig = nullptr;
    float launchTime = 0.0f;
    bool isRocketExploded = false;
    Engine::RoutineHandle flight;
    mutable std::shared_ptr<MatchEvents> events;
};

} // namespace Tarvik::Core::Bonuses
