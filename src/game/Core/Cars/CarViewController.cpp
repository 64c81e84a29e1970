/*
 * Puts a skin under the view root and animates it from the car's movement. Turn rolls the view
 * root on steering calls and leaves a flag; Synchronize spins and steers the wheels, levels the
 * roll if the flag is not set, and clears it, so Turn has to come before Synchronize within a
 * step. The skin can be swapped at any time through SetupSkin and may be missing afterwards, so
 * the wheel code tests it on each call. Jump and fall-out effects come from the scene's shared
 * pool, which the constructor fills in proportion to the views alive.
 */
#include "game/Core/Cars/CarViewController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Common/EffectPool.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Core/CarView.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Cars/CarTrails.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tarvik::Core::Cars
{

namespace
{
/// Seconds a jump or fall-out effect lives.
constexpr float EFFECT_LIFETIME = 3.0f;
/// Most jump effects kept per car, whatever the jump interval.
constexpr std::size_t MAX_JUMP_EFFECTS_PER_CAR = 8;

// Jump effects one car can show at once: jumps come more than the minimum interval apart and each effect
// lives EFFECT_LIFETIME.
std::size_t JumpEffectsPerCar(float minJumpInterval)
{
    // Without this test an interval of 0 would divide to infinity, and converting that to an
    // integer is undefined.
    if (minJumpInterval <= 0.0f)
    {
        return MAX_JUMP_EFFECTS_PER_CAR;
    }
    // An interval of 0.5 gives 3 / 0.5 = 6 effects; 0.2 gives 15, which is cut to 8.
    const auto count = static_cast<std::size_t>(std::ceil(EFFECT_LIFETIME / minJumpInterval));
    return std::clamp<std::size_t>(count, 1, MAX_JUMP_EFFECTS_PER_CAR);
}
} // namespace

// The collider radii are recorded in the initializers, before SetupSkin scales them. The trails
// must already exist, because SetupSkin asks them whether the drifting show runs.
CarViewController::CarViewController(Engine::Transform& root, CarMovement& movement,
                                     const Configuration::CarsConfig& config, Core::CarView* placeholder,
                                     const std::string& skinPrefab, CarTrails& trails,
                                     Engine::Collider& trigger, Engine::Collider& body)
    : carView(placeholder), carsConfig(config), carTrails(trails), triggerCollider(trigger),
      rigidbodyCollider(body), viewRoot(root), carMovement(movement),
      defaultRigidbodyColliderScale(body.Radius()), defaultTriggerColliderScale(trigger.Radius())
{
    if (placeholder)
    {
        const Engine::Transform& pose = placeholder->GetTransform();
        // The pose is read once, here, and reused for each skin put on outside the drifting show.
        // Without a placeholder the view root's pose serves and the scale stays 1.
        defaultSkinPosition = pose.Position();
        defaultSkinRotation = pose.Rotation();
        defaultSkinScale = pose.LocalScale();
    }
    else
    {
        defaultSkinPosition = viewRoot.Position();
        defaultSkinRotation = viewRoot.Rotation();
    }
    SetupSkin(skinPrefab);
    // As many jump effects as a car can show at once and one fall-out effect per car in play, built with
    // the car rather than mid-match; the count of live views keeps the pool from growing with every
    // match's new cars.
    ++liveViews;
    Engine::Scene& scene = viewRoot.GetSceneObject().GetScene();
    Tarvik::Common::EffectPool& pool = Tarvik::Common::EffectPool::Of(scene);
    // The count already includes this car: as the third view, with 6 jump effects per car, it asks
    // for 18 jump and 3 fall-out effects.
    pool.Prepare(carsConfig.JumpEffect(), liveViews * JumpEffectsPerCar(carsConfig.MinJumpInterval()));
    pool.Prepare(carsConfig.FallOutEffect(), liveViews);
}

CarViewController::~CarViewController()
{
    // Balances the constructor's increment. The counter is thread-local, so a view must be
    // destroyed on the thread that built it.
    --liveViews;
}

void CarViewController::SetupSkin(const std::string& skinPrefab)
{
    Engine::Vec3 position = defaultSkinPosition;
    Engine::Quat rotation = defaultSkinRotation;
    Core::CarView* current = carView.Get();
    // The old pose has to be read before the old skin is destroyed below.
    if (current && carTrails.IsSteering())
    {
        position = current->GetTransform().Position();
        rotation = current->GetTransform().Rotation();
    }
    Engine::Scene& scene = viewRoot.GetSceneObject().GetScene();
    if (current)
    {
        scene.Destroy(current->GetSceneObject());
    }
    carView.Reset();
    // From here on a failure leaves the car without a skin: the old one is gone, and the radii
    // keep the previous skin's factor.
    if (!scene.GetTemplates().Has(skinPrefab))
    {
        spdlog::error("The car skin template '{}' is missing.", skinPrefab);
        return;
    }
    Engine::SceneObject& skin = scene.Instantiate(skinPrefab, position, rotation, &viewRoot);
    skin.GetTransform().SetLocalScale(defaultSkinScale);
    carView = skin.GetComponent<Core::CarView>();
    const float factor = carView ? carView->MultiplicationColliders() : 1.0f;
    if (!carView)
    {
        spdlog::error("The car skin template '{}' has no CarView.", skinPrefab);
    }
    // Scaled from the recorded radii, not the current ones, so factors don't pile up: with a base
    // of 0.5, a skin of factor 1.2 gives 0.6 and a following one of factor 1 gives 0.5 again.
    rigidbodyCollider.SetRadius(defaultRigidbodyColliderScale * factor);
    triggerCollider.SetRadius(defaultTriggerColliderScale * factor);
}

void CarViewController::Turn(float direction)
{
    const float z = viewRoot.LocalEulerAngles().z;
    const float limit = carsConfig.MaxAllowedRoll();
    // Angles run from 0 to 360, so a roll of -10 reads as 350. With a limit of 20, 350 passes and
    // 25 is refused. The refusal leaves the flag unset, so Synchronize rolls the body back towards
    // level.
    if (limit <= z && z <= 360.0f - limit)
    {
        return;
    }
    turningLastFrame = true;
    // Nearly straight steering eases the roll out by a fraction per call; as the flag is set,
    // Synchronize doesn't level it a second time.
    if (std::abs(direction) < carsConfig.RollDeadZone())
    {
        viewRoot.SetLocalRotation(Engine::Math::Lerp(viewRoot.LocalRotation(), Engine::Math::Identity(),
                                                     carsConfig.RollDeceleration()));
    }
    else
    {
        viewRoot.SetLocalRotation(
            viewRoot.LocalRotation() *
            Engine::Math::AngleAxis(carsConfig.Roll() * direction, Engine::Math::FORWARD));
    }
}

void CarViewController::Synchronize()
{
    Core::CarView* view = carView.Get();
    const Engine::Vec3 v = carMovement.RigidBodyVelocity();
    // Grows with the square of the speed, whatever the direction: at 10 units per second and a
    // step of 0.02 s it adds 100 * 0.02 = 2 degrees. It is counted even when the scene isn't
    // viewed, so the wheels show the right angle once it is.
    wheelsAngle += glm::dot(v, v) * viewRoot.GetSceneObject().GetScene().GetTime().FixedDeltaTime();
    // The wheels turn only for the eye (each about its own centre); the roll below stays, as the launcher
    // of rockets stands on the roof of the car's parts as they lean.
    if (view && viewRoot.GetSceneObject().GetScene().Viewed())
    {
        for (const auto& wheel : view->SpinningWheels())
        {
            if (wheel)
            {
                wheel->SetLocalRotation(Engine::Math::Euler(Engine::Vec3(wheelsAngle, 0.0f, 0.0f)));
            }
        }
        const float yaw = carsConfig.Yaw();
        const float side = view->ReverseWheelsRotation() ? -1.0f : 1.0f;
        // The share of the full yaw speed sets the angle: with a maximum of 30, half of Yaw()
        // gives 15, or -15 on a reversed skin. A Yaw() of 0 would divide by zero.
        const float steer =
            yaw != 0.0f ? carsConfig.WheelsMaxAngle() * side * carMovement.YawSpeed() / yaw : 0.0f;
        // Runs after the spin loop because that one writes a yaw of 0; a wheel in both lists keeps
        // its spin through the x angle read back here.
        for (const auto& wheel : view->TurningWheels())
        {
            if (wheel)
            {
                wheel->SetLocalRotation(
                    Engine::Math::Euler(Engine::Vec3(wheel->LocalEulerAngles().x, steer, 0.0f)));
            }
        }
    }
    if (!turningLastFrame)
    {
        // Roll() serves twice: as the roll per Turn call at full steering and as the largest step
        // back per Synchronize.
        viewRoot.SetLocalRotation(Engine::Math::RotateTowards(viewRoot.LocalRotation(),
                                                              Engine::Math::Identity(), carsConfig.Roll()));
    }
    turningLastFrame = false;
}

void CarViewController::ResetViewRotation()
{
    viewRoot.SetLocalRotation(Engine::Math::Identity());
}

// Covers the fraction t of the remaining angle per call, so it has to be repeated: from 0 towards
// -30 with t = 0.1 the wheels stand near -3, then -5.7. The spin about x is kept.
void CarViewController::LerpWheelsTurn(float finalAngle, float t)
{
    Core::CarView* view = carView.Get();
    if (!view)
    {
        return;
    }
    for (const auto& wheel : view->TurningWheels())
    {
        if (wheel)
        {
            const Engine::Quat target =
                Engine::Math::Euler(Engine::Vec3(wheel->LocalEulerAngles().x, finalAngle, 0.0f));
            wheel->SetLocalRotation(Engine::Math::Lerp(wheel->LocalRotation(), target, t));
        }
    }
}

// Takes the same template names the constructor prepared in the pool. A missing template is logged
// and skipped, so the car plays on without the effect.
void CarViewController::SpawnEffect(const std::string& effectTemplate)
{
    Engine::Scene& scene = viewRoot.GetSceneObject().GetScene();
    if (!scene.GetTemplates().Has(effectTemplate))
    {
        spdlog::error("The effect template '{}' is missing.", effectTemplate);
        return;
    }
    Tarvik::Common::EffectPool::Of(scene).Spawn(effectTemplate, viewRoot.Position(), EFFECT_LIFETIME);
}

void CarViewController::SpawnJumpEffect()
{
    SpawnEffect(carsConfig.JumpEffect());
}

void CarViewController::SpawnFalloutVFX()
{
    SpawnEffect(carsConfig.FallOutEffect());
}

} // namespace Tarvik::Core::Cars
