#include "game/Core/Cars/CarTrampolineController.h"

#include "engine/anim/Tween.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"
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
    const float duration = trampolines.JumpCompleteRotationDuration();
    Engine::Tweens::LocalMove(*root, Engine::Vec3(0.0f), duration);
    const Engine::Quat from = root->LocalRotation();
    Engine::Ref<Engine::Transform> target = *root;
    const Engine::AnimationCurve* curve = &trampolines.LevelingCurve();
    float progress = 0.0f;
    Engine::Tweens::FloatTo(
        car.GetScene(), [progress] { return progress; },
        [target, from, curve](float x)
        {
            if (Engine::Transform* transform = target.Get())
            {
                transform->SetLocalRotation(
                    Engine::Math::Lerp(from, Engine::Math::Identity(), curve->Evaluate(x)));
            }
        },
        1.0f, duration, [target] { return static_cast<bool>(target); })
        .SetEase(Engine::Ease::Linear);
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
    Engine::SceneObject& object =
        scene.Instantiate(prefab, carTransform.Position(), Engine::Math::Identity());
    Core::ShockWave* wave = object.GetComponent<Core::ShockWave>();
    if (!wave)
    {
        spdlog::error("The shock wave template '{}' has no ShockWave component.", prefab);
        return;
    }
    wave->Init(car.GetSceneObject(), trampolines);
    car.Events().ShockWaveCreated.Raise(car, *wave);
}

} // namespace Tarvik::Core::Cars
