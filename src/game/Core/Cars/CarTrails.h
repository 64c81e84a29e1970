#pragma once
// A car's two trail effects behind its rear wheels, the pivot object the car hangs under, and the short
// drifting show the store plays on the standing player car (a routine on the car, resumed every 0.01 s).

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"

#include <array>

namespace Engine
{
class ParticleEffect;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class CarsConfig;
class GameConfig;
class TrailConfigObject;
} // namespace Tarvik::Configuration

namespace Tarvik::Core::Cars
{

class Car;

/// One car's trails; built by Car::Setup.
class CarTrails
{
public:
    /// Creates the "DummyParent" pivot at the car's pose and hangs the car under it, backWheelDistance
    /// along its own axis.
    CarTrails(const Configuration::GameConfig& gameConfig, Car& car, Engine::Transform& carTransform);
    CarTrails(const CarTrails&) = delete;
    CarTrails& operator=(const CarTrails&) = delete;

    /// Puts on a trail (null changes nothing): the old effects go, two new ones sit at the skin's first
    /// trail position.
    void Setup(const Configuration::TrailConfigObject* trailConfig);
    /// Plays both effects.
    void EnableTrails();
    /// Stops both effects and clears their particles.
    void DisableTrails();
    /// Destroys the effects.
    void DeleteTrails();
    /// Moves each effect to the skin's trail position of the same number (every physics step while the
    /// race runs, and during the drifting show).
    void TransformTrails();
    /// Starts the drifting show unless it runs.
    void ShowTrail();
    /// Destroys the pivot (and the car under it) and the effects.
    void Dispose();

    /// The trail worn, or null.
    const Configuration::TrailConfigObject* TrailConfig() const { return trailConfig; }
    /// The drifting show is running.
    bool IsSteering() const { return isSteering; }
    /// The effect in slot 0 or 1, or null.
    Engine::ParticleEffect* Trail(int index) const;
    /// The pivot object, or null once disposed.
    Engine::SceneObject* DummyPivotObject() const { return dummyPivotObject.Get(); }

private:
    Engine::Routine DriftingShow();
    void TurnPivot(float speedFactor);

    Engine::Transform& carTransform;
    Engine::Ref<Engine::SceneObject> dummyPivotObject;
    Car& car;
    std::array<Engine::Ref<Engine::ParticleEffect>, 2> trails;
    float backWheelDistance = -1.0f;
    float turningCenterDistance = 1.0f;
    float turningSpeed = 500.0f;
    const Configuration::TrailConfigObject* trailConfig = nullptr;
    const Configuration::CarsConfig& carsConfig;
    bool isSteering = false;
    Engine::RoutineHandle showRoutine;
};

} // namespace Tarvik::Core::Cars
