#pragma once
// The car's side of the trampolines: reports the body's contacts with trampolines, tilts and lifts the
// visible body during a trampoline flight (a routine resumed once per frame) and creates the shock wave
// where a launched car lands.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"

namespace Engine
{
class Collider;
class SceneObject;
class Transform;
struct Collision;
} // namespace Engine

namespace Tarvik::Configuration
{
class GameConfig;
class TrampolinesConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Core
{
class ShockWave;
}

namespace Tarvik::Core::Cars
{

class Car;

/// One car's trampoline flight; built by Car::Setup.
class CarTrampolineController
{
public:
    /// Puts an "AdditionalRotationRoot" between the car and its view root (meshTransform) and listens to the
    /// car's contacts.
    CarTrampolineController(const Configuration::GameConfig& gameConfig, Car& car,
                            Engine::Transform& meshTransform);
    CarTrampolineController(const CarTrampolineController&) = delete;
    CarTrampolineController& operator=(const CarTrampolineController&) = delete;

    /// Starts the flight pose towards direction (the trampoline's forward axis) unless a flight runs.
    void SetCarRotationForTrampoline(const Engine::Vec3& direction);
    /// Creates the shock wave at the car's position, unrotated.
    void CreateShockWave();

    /// The running flight routine (not running when idle).
    const Engine::RoutineHandle& TrampolineRotationRoutine() const { return trampolineRotationRoutine; }
    /// The object that the flight moves and turns.
    Engine::Transform* AdditionalRotationRoot() const { return additionalRotationRoot.Get(); }

private:
    void OnCollisionEnter(const Engine::Collision& collision);
    Engine::Routine Flight(Engine::Vec3 direction);
    void LevelOut();

    const Configuration::GameConfig& gameConfig;
    Car& car;
    Engine::Transform& carTransform;
    const Configuration::TrampolinesConfig& trampolines;
    Engine::Ref<Engine::Transform> additionalRotationRoot;
    Engine::RoutineHandle trampolineRotationRoutine;
    Engine::Subscription<const Engine::Collision&> collisionSubscription;
};

} // namespace Tarvik::Core::Cars
