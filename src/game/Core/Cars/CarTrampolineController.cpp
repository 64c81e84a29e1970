#include "game/Core/Cars/CarTrampolineController.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/EaseRoutine.h"
#include "engine/anim/Easing.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"
#include "game/Common/EffectPool.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/MatchEvents.h"
#include "game/Core/ShockWave.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tarvik::Core::Cars
{

namespace
{
/// Height above the car from which the flight looks down for a trampoline, world units.
constexpr float TRAMPOLINE_CHECK_HEIGHT = 0.2f;
/// Length of that look, world units.
constexpr float TRAMPOLINE_CHECK_DISTANCE = 1000.0f;

// Brings the tilted root back level over `duration` seconds of scaled time: its position eased home from
// where it is one frame later, its rotation from `from` along the leveling curve. One routine (from the
// scheduler's kept frames) where a move tween and a float tween did the same, frame for frame: it starts
// one frame late as they did, counts the same time and ends when the root is gone.
Engine::Routine LevelOutRoot(Engine::Ref<Engine::Transform> target, Engine::Quat from,
                             const Engine::AnimationCurve* curve, float duration, const Engine::Time* time)
{
    return Engine::EaseEachFrame(
        duration, time, [target] { return static_cast<bool>(target); },
        [target, from, curve]
        {
            return [target, from, curve, start = target->LocalPosition()](float p)
            {
                target->SetLocalPosition(start + (Engine::Vec3(0.0f) - start) *
                                                     Engine::Evaluate(Engine::DEFAULT_EASE, p));
                target->SetLocalRotation(
                    Engine::Math::Lerp(from, Engine::Math::Identity(),
                                       curve->Evaluate(Engine::Evaluate(Engine::Ease::Linear, p))));
            };
        });
}
} // namespace

CarTrampolineController::CarTrampolineController(const Configuration::GameConfig& config, Car& owner,
                                                 Engine::Transform& meshTransform)
    : gameConfig(config), car(owner), carTransform(owner.GetTransform()),
      trampolines(config.GameFieldConfig().Trampolines())
{
    Engine::SceneObject& root = car.GetScene().CreateObject("AdditionalRotationRoot", &carTransform);
    additionalRotationRoot = root.GetTransform();
    meshTransform.SetParent(&root.GetTransform(), true);
    collisionSubscription = {car.CollisionEnter,
                             [this](const Engine::Collision& collision) { OnCollisionEnter(collision); }};
}

void CarTrampolineController::OnCollisionEnter(const Engine::Collision& collision)
{
    if (collision.GetSceneObject().Layer() == gameConfig.LayersConfig().TrampolineLayer())
    {
        car.Events().CarHitTrampoline.Raise(car, *collision.collider, collision.GetContact(0).normal);
    }
}

void CarTrampolineController::SetCarRotationForTrampoline(const Engine::Vec3& direction)
{
    if (trampolineRotationRoutine.IsRunning())
    {
        return;
    }
    trampolineRotationRoutine = car.StartRoutine(Flight(direction));
}

Engine::Routine CarTrampolineController::Flight(Engine::Vec3 direction)
{
    const Engine::Vec3 lift(0.0f, trampolines.JumpViewRootPositionY(), 0.0f);
    const float maxAngle = trampolines.JumpViewRootAngle();
    float t = 0.0f;
    while (true)
    {
        Engine::Transform* root = additionalRotationRoot.Get();
        if (!car.RaceStarted() || !root)
        {
            trampolineRotationRoutine = {};
            co_return;
        }
        t = Engine::Math::Clamp01(t + car.GetTime().DeltaTime() / trampolines.JumpBeginRotationDuration());
        const float a = Engine::Math::SignedAngle(carTransform.Forward(), direction, carTransform.Up());
        const float pitch = maxAngle * (90.0f - std::abs(a)) / 90.0f;
        const float roll =
            std::abs(a) < 90.0f ? -a * maxAngle / 90.0f : -(180.0f - std::abs(a)) * maxAngle / 90.0f;
        const Engine::Quat tilt = Engine::Math::Euler(Engine::Vec3(pitch, 0.0f, roll));
        root->SetLocalPosition(lift * t);
        root->SetLocalRotation(Engine::Math::Lerp(Engine::Math::Identity(), tilt, t));
        co_await Engine::NextFrame();
        if (t < 1.0f)
        {
            continue;
        }
        // Still above a trampoline: the car keeps its full tilt until it has left it.
        const Engine::PhysicsScene* physics = Engine::PhysicsScene::Of(car.GetScene());
        const auto hit =
            physics ? physics->Raycast(carTransform.Position() + Engine::Math::UP * TRAMPOLINE_CHECK_HEIGHT,
                                       -Engine::Math::UP, TRAMPOLINE_CHECK_DISTANCE, Engine::ALL_LAYERS,
                                       &car.RigidBody())
                    : std::nullopt;
        if (hit && hit->collider &&
            hit->collider->GetSceneObject().Layer() == gameConfig.LayersConfig().TrampolineLayer())
        {
            continue;
        }
        LevelOut();
        trampolineRotationRoutine = {};
        co_return;
    }
}

void CarTrampolineController::LevelOut()
{
    Engine::Transform* root = additionalRotationRoot.Get();
    if (!root)
    {
        return;
    }
    Engine::Scene& scene = car.GetScene();
    scene.GetScheduler().Start(LevelOutRoot(*root, root->LocalRotation(), &trampolines.LevelingCurve(),
                                            trampolines.JumpCompleteRotationDuration(), &scene.GetTime()));
}

void CarTrampolineController::CreateShockWave()
{
    Engine::Scene& scene = car.GetScene();
    const std::string& prefab = trampolines.ShockWavePrefab();
    if (!scene.GetTemplates().Has(prefab))
    {
        spdlog::error("The shock wave template '{}' is missing.", prefab);
        return;
    }
    // From the scene's effect pool: the wave hands itself back once it has grown.
    Engine::SceneObject* object =
        Common::EffectPool::Of(scene).Spawn(prefab, carTransform.Position(), Engine::Math::Identity(),
                                            nullptr, Common::EffectPool::UNTIL_RETURNED);
    Core::ShockWave* wave = object ? object->GetComponent<Core::ShockWave>() : nullptr;
    if (!wave)
    {
        if (object)
        {
            Common::EffectPool::Of(scene).Return(*object);
        }
        spdlog::error("The shock wave template '{}' has no ShockWave component.", prefab);
        return;
    }
    wave->Init(car.GetSceneObject(), trampolines);
    car.Events().ShockWaveCreated.Raise(car, *wave);
}

} // namespace Tarvik::Core::Cars
