/*
 * Carries a rocket from its slot to its end. Setup ties it to an owner and that car's event
 * record, and Launch stores the settings and starts the Fly routine. From then on two paths can
 * end the flight: Fly when the lifetime runs out, or a contact with a car reported by the physics
 * callbacks. Both finish in Explode, which shows an effect and destroys the object. The config
 * pointer doubles as the launched flag, so code that reads the settings must not run before
 * Launch.
 */
#include "game/Core/Bonuses/Rocket.h"

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Haptics.h"
#include "game/Common/EffectPool.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/MatchEvents.h"
#include "game/Core/SoundManager.h"

#include <algorithm>

namespace Tarvik::Core::Bonuses
{

Rocket::Rocket(RocketEffects rocketEffects) : effects(std::move(rocketEffects)) {}

MatchEvents& Rocket::Events() const
{
    // A loaded rocket takes its owner's record at Setup: only a rocket asked before that needs one of its
    // own, so the rockets loaded mid-match build none.
    if (!events)
    {
        events = std::make_shared<MatchEvents>();
    }
    return *events;
}

void Rocket::Awake()
{
    // The trail is optional: without one trailEffect stays null and Fly skips it.
    if (Engine::SceneObject* object = effects.trail.Get())
    {
        trailEffect = object->GetComponent<Engine::ParticleEffect>();
    }
}

void Rocket::Setup(Cars::Car& owner, bool ownerIsPlayer)
{
    rocketOwner = owner;
    isOwnerPlayer = ownerIsPlayer;
    // The owner may be out before its rocket lands or blows up; the record outlives it.
    events = owner.EventsRecord();
}

void Rocket::Launch(Cars::Car* car, const Configuration::RocketLauncherConfig& launcherConfig,
                    const Configuration::CarsConfig& cars)
{
    // Set before the routine starts, since Fly reads the settings, the target and the launch time.
    // Only pointers are kept, so both configurations must outlive the flight.
    config = &launcherConfig;
    carsConfig = &cars;
    targetCar = car;
    launchTime = static_cast<float>(GetTime().TimeSinceStart());
    flight = StartRoutine(Fly());
    Events().RocketLaunched.Raise(*this);
}

Engine::Routine Rocket::Fly()
{
    if (Engine::ParticleEffect* trail = trailEffect.Get())
    {
        trail->Play();
    }
    Engine::Transform& transform = GetTransform();
    while (true)
    {
        const float dt = GetTime().DeltaTime();
        // With no target, or once it is destroyed, the rocket keeps its last heading.
        if (const Cars::Car* target = targetCar.Get())
        {
            const Engine::Quat look =
                Engine::Math::LookRotation(target->GetTransform().Position() - transform.Position());
            // Turns part of the way each frame: a rotation speed of 5 and a frame of 0.02 s give a
            // share of 0.1. The clamp keeps a long frame from turning past the target.
            transform.SetRotation(Engine::Math::Lerp(
                transform.Rotation(), look, Engine::Math::Clamp01(config->RocketRotationSpeed() * dt)));
        }
        const Engine::Vec3 forward = transform.Forward();
        const Engine::Vec3 position = transform.Position();
        const float step = config->RocketSpeed() * dt;
        // Only the height has a floor. A rocket at 0.55 that would sink by 0.2 reaches 0.35, so a
        // minimum of 0.5 holds it at 0.5, while x and z still advance in full.
        const float height = std::max(config->RocketFlingYMin(), position.y + step * forward.y);
        // Checked before the move, so the rocket blows up where the last frame left it, and its
        // event goes out while it is still in place.
        if (GetTime().TimeSinceStart() - launchTime > config->RocketDestructionTime())
        {
            Events().RocketSelfDestructed.Raise(*this);
            Explode(effects.outsideExplosionVFX, effects.durationOutsideExplosionVFX);
            co_return;
        }
        transform.SetPosition(
            Engine::Vec3(position.x + step * forward.x, height, position.z + step * forward.z));
        co_await Engine::NextFrame();
    }
}

void Rocket::OnTriggerEnter(Engine::Collider& other)
{
    OnContact(other.GetSceneObject());
}

void Rocket::OnCollisionEnter(const Engine::Collision& collision)
{
    OnContact(collision.GetSceneObject());
}

// Both physics callbacks lead here. The launch test has to come first, because carsConfig is null
// until Launch.
void Rocket::OnContact(Engine::SceneObject& other)
{
    // A rocket still in its slot overlaps its own car and passing cars; only a flying one can hit.
    if (!IsLaunched() || isRocketExploded || other.Layer() != carsConfig->CarLayer())
    {
        return;
    }
    // The touched collider may sit on a child object of the car, so the Car is looked for up the
    // hierarchy.
    Cars::Car* car = other.GetComponentInParent<Cars::Car>();
    if (!car)
    {
        return;
    }
    // Set at once: the object lives on until the end of the frame, and further contacts in that
    // time would push and report again. Stopping the flight keeps Fly from also moving or
    // self-destructing the rocket.
    isRocketExploded = true;
    flight.Stop();
    // Hitting its own car still blows the rocket up, but without push, sound or event.
    if (car != rocketOwner.Get())
    {
        // The push follows the heading along x and z, and the lift is a setting of its own:
        // heading (0.6, 0, 0.8), push 10 and lift 4 give (6, 4, 8).
        const Engine::Vec3 forward = GetTransform().Forward();
        const float push = config->ForcePushRocketHit();
        if (car->IsSetUp())
        {
            car->Movement().AddForce(
                Engine::Vec3(forward.x * push, config->HeightJumpRocketHit(), forward.z * push),
                Engine::ForceMode::Impulse);
        }
        if (isOwnerPlayer)
        {
            PlayExplosionSound();
        }
        else if (car->IsPlayerCar())
        {
            if (auto* haptics = GetScene().GetService<Engine::Haptics>())
            {
                haptics->HeavyPulse();
            }
            PlayExplosionSound();
        }
        Events().RocketHitCar.Raise(*this, *car);
    }
    Explode(effects.hitVFX, effects.durationHitVFX);
}

void Rocket::PlayExplosionSound() const
{
    if (SoundManager* sound = SoundManager::Instance())
    {
        sound->PlayRocketExploded();
    }
}

// An empty or unknown effect name shows nothing, but the rocket is destroyed all the same.
void Rocket::Explode(const std::string& effect, float duration)
{
    Engine::Scene& scene = GetScene();
    Engine::Transform& transform = GetTransform();
    if (!effect.empty() && scene.GetTemplates().Has(effect))
    {
        // Shown by the scene's effect pool beside the rocket, under its parent, so the effect plays on
        // after the rocket is gone, for its duration.
        Engine::SceneObject* blast = Common::EffectPool::Of(scene).Spawn(
            effect, transform.Position(), transform.Rotation(), transform.Parent(), duration);
        if (auto* particles = blast ? blast->GetComponent<Engine::ParticleEffect>() : nullptr;
            particles && !particles->IsPlaying())
        {
            particles->Play();
        }
    }
    scene.Destroy(GetSceneObject());
}

} // namespace Tarvik::Core::Bonuses
