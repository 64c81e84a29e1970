/*
 * Hangs the car under a separate pivot object and looks after two particle effects that are moved
 * to the skin's trail positions. Setup fills the two slots, TransformTrails moves them, and the
 * drifting show swings the pivot, and the car with it, round a circle while the effects play. The
 * effects are instantiated without a parent, so they have to be moved and destroyed explicitly.
 * Slots and pivot are held as references that can turn empty, which is why they are tested before
 * use.
 */
#include "game/Core/Cars/CarTrails.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/CarView.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarViewController.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Core::Cars
{

namespace
{
/// Pause between two steps of the drifting show, seconds.
constexpr double SHOW_STEP = 0.01;
/// Steering angle of the front wheels during the show, degrees.
constexpr float SHOW_WHEELS_ANGLE = -30.0f;
/// Share of the remaining wheel angle eased per show step.
constexpr float SHOW_WHEELS_EASE = 0.1f;
/// Steps that ease the wheels back straight after the show.
constexpr int SHOW_WHEELS_RESET_STEPS = 20;
/// The show ends once the pivot's heading has come round to this many degrees.
constexpr float SHOW_END_ANGLE = 2.0f;
/// Heading the pivot starts the show with, degrees.
constexpr float SHOW_START_ANGLE = 359.0f;
} // namespace

CarTrails::CarTrails(const Configuration::GameConfig& gameConfig, Car& owner, Engine::Transform& transform)
    : carTransform(transform), car(owner), carsConfig(gameConfig.CarsConfig())
{
    // Made as the car's child at its origin and then detached, so the pivot takes the car's world pose.
    Engine::SceneObject& pivot = car.GetScene().CreateObject("DummyParent", &carTransform);
    // Detaching has to come before the car is hung under the pivot: with the pivot still the car's
    // child, the two would form a loop in the hierarchy.
    pivot.GetTransform().SetParent(nullptr, true);
    dummyPivotObject = pivot;
    carTransform.SetParent(&pivot.GetTransform(), true);
    // This moves the car, not the pivot: the pivot keeps the pose the car had and the car now sits
    // at z = -1 in it.
    carTransform.SetLocalPosition(Engine::Vec3(0.0f, 0.0f, backWheelDistance));
}

Engine::ParticleEffect* CarTrails::Trail(int index) const
{
    // An index outside 0..1 throws std::out_of_range; a negative one becomes a huge std::size_t
    // and throws as well.
    return trails.at(static_cast<std::size_t>(index)).Get();
}

void CarTrails::Setup(const Configuration::TrailConfigObject* config)
{
    if (!config)
    {
        return;
    }
    DeleteTrails();
    // Set before the template check, so with a missing template the new config counts as worn
    // although both slots are empty.
    trailConfig = config;
    Engine::Scene& scene = car.GetScene();
    if (!scene.GetTemplates().Has(config->Trail()))
    {
        spdlog::error("The trail template '{}' is missing.", config->Trail());
        return;
    }
    const Core::CarView* view = car.CarView();
    Engine::Vec3 position = carTransform.Position();
    if (view && !view->TrailPositions().empty() && view->TrailPositions().front())
    {
        // Both effects start at this one point; TransformTrails later spreads them over the
        // positions by index.
        position = view->TrailPositions().front()->Position();
    }
    for (auto& trail : trails)
    {
        Engine::SceneObject& effect = scene.Instantiate(config->Trail(), position, Engine::Math::Identity());
        trail = effect.GetComponent<Engine::ParticleEffect>();
    }
}

void CarTrails::EnableTrails()
{
    for (const auto& trail : trails)
    {
        if (Engine::ParticleEffect* effect = trail.Get())
        {
            effect->Play();
        }
    }
}

void CarTrails::DisableTrails()
{
    for (const auto& trail : trails)
    {
        if (Engine::ParticleEffect* effect = trail.Get())
        {
            effect->Stop(true);
        }
    }
}

void CarTrails::DeleteTrails()
{
    for (auto& trail : trails)
    {
        if (Engine::ParticleEffect* effect = trail.Get())
        {
            car.GetScene().Destroy(effect->GetSceneObject());
        }
        trail.Reset();
    }
}

void CarTrails::TransformTrails()
{
    const Core::CarView* view = car.CarView();
    if (!view)
    {
        return;
    }
    const auto& positions = view->TrailPositions();
    // Bounded by both sizes: with a single trail position only effect 0 is moved, and further
    // positions are ignored.
    for (std::size_t i = 0; i < trails.size() && i < positions.size(); ++i)
    {
        Engine::ParticleEffect* effect = trails[i].Get();
        if (effect && positions[i])
        {
            effect->GetTransform().SetPosition(positions[i]->Position());
        }
    }
}

void CarTrails::ShowTrail()
{
    // The handle still runs while the wheels ease back, so a new show is refused until that has
    // ended too.
    if (showRoutine.IsRunning())
    {
        return;
    }
    showRoutine = car.StartRoutine(DriftingShow());
}

// Carries the pivot along a circle and turns its heading by the same angle. With a DeltaTime of
// 0.01 and a speedFactor of 1 the step is 0.01 * 1 * 500 = 5 degrees. The downward axis makes the
// heading fall, which the loop in DriftingShow counts on.
void CarTrails::TurnPivot(float speedFactor)
{
    Engine::SceneObject* pivotObject = dummyPivotObject.Get();
    if (!pivotObject)
    {
        return;
    }
    Engine::Transform& pivot = pivotObject->GetTransform();
    // A turn about the downward vertical axis through the point one unit to the pivot's left.
    const float degrees = car.GetTime().DeltaTime() * speedFactor * turningSpeed;
    const Engine::Vec3 centre = pivot.Position() - pivot.Right() * turningCenterDistance;
    const Engine::Quat turn = Engine::Math::AngleAxis(degrees, -Engine::Math::UP);
    pivot.SetPositionAndRotation(centre + turn * (pivot.Position() - centre), turn * pivot.Rotation());
}

Engine::Routine CarTrails::DriftingShow()
{
    Engine::SceneObject* pivotObject = dummyPivotObject.Get();
    if (!pivotObject)
    {
        co_return;
    }
    Engine::Ref<Engine::Transform> pivot = pivotObject->GetTransform();
    // While this is set, CarViewController::SetupSkin gives a new skin the pose of the old one
    // instead of the recorded default.
    isSteering = true;
    Engine::Ref<Engine::Transform> previousParent = carTransform.Parent();
    const bool hadParent = carTransform.Parent() != nullptr;
    carTransform.SetParent(pivot.Get(), true);
    carTransform.SetLocalPosition(Engine::Vec3(0.0f, 0.0f, backWheelDistance));
    EnableTrails();
    // Starting at 0 would end the loop at once, since it runs only while the heading is above 2;
    // from 359 the heading falls through nearly a full turn.
    pivot->SetLocalEulerAngles(Engine::Vec3(0.0f, SHOW_START_ANGLE, 0.0f));

    float speedFactor = 0.0f;
    while (pivot->LocalEulerAngles().y > SHOW_END_ANGLE)
    {
        // The curve is read at the share of the turn done: heading 359 gives about 0.003, 180
        // gives 0.5 and 90 gives 0.75.
        speedFactor = carsConfig.SteeringCarAnimation().Evaluate(1.0f - pivot->LocalEulerAngles().y / 360.0f);
        TurnPivot(speedFactor);
        TransformTrails();
        car.CarViewController().LerpWheelsTurn(SHOW_WHEELS_ANGLE, SHOW_WHEELS_EASE);
        co_await Engine::WaitSeconds(SHOW_STEP);
        // The pivot can be destroyed during the wait, and the loop condition would then read
        // through an empty reference.
        if (!pivot)
        {
            isSteering = false;
            co_return;
        }
    }

    // One more step at the last speed. Only its change of position lasts, as the heading is set to
    // 0 right after.
    TurnPivot(speedFactor);
    DisableTrails();
    pivot->SetLocalEulerAngles(Engine::Vec3(0.0f));
    carTransform.SetParent(hadParent ? previousParent.Get() : nullptr, true);
    isSteering = false;

    // Each step takes a tenth of what is left, so about 0.9^20 = 12% of the angle remains at the
    // end.
    for (int i = 0; i < SHOW_WHEELS_RESET_STEPS; ++i)
    {
        car.CarViewController().LerpWheelsTurn(0.0f, SHOW_WHEELS_EASE);
        co_await Engine::WaitSeconds(SHOW_STEP);
    }
}

void CarTrails::Dispose()
{
    // Destroying the pivot takes the car along but not the parentless effects, so they are
    // destroyed here.
    DeleteTrails();
    if (Engine::SceneObject* pivot = dummyPivotObject.Get())
    {
        car.GetScene().Destroy(*pivot);
    }
    dummyPivotObject.Reset();
}

} // namespace Tarvik::Core::Cars
