#pragma once
// A car driven by a small brain: it heads for a random point in a square around the field centre, turns
// towards it with a hysteresis band, picks a new point once it gets close and jumps when nothing is under
// it. The brain only writes the car's controls; the roster calls UpdateSteering once per physics step,
// before the match steps the cars.

#include "engine/core/Math.h"
#include "engine/physics/PhysicsScene.h"
#include "game/Core/Cars/Car.h"

#include <string>

namespace Engine
{
class TextMesh;
}

namespace Tarvik::Configuration
{
class BotsConfig;
class GameFieldConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Core
{
class IFieldSizeProvider;
}

namespace Tarvik::Core::Cars
{

/// The bot car component.
class BotCar : public Car
{
public:
    /// A bot car whose name is shown by the label on the carName object (may be empty).
    BotCar(CarParts parts, Engine::Ref<Engine::SceneObject> carName);

    /// Car::Setup, then keeps the settings and the field and draws the first target (the field centre,
    /// as the target share is still 0).
    void Setup(const Configuration::GameConfig& gameConfig, bool isPlayerCar, const std::string& skinPrefab,
               const Configuration::TrailConfigObject* trailConfig,
               const IFieldSizeProvider& fieldSizeProvider, const Bonuses::PickUpInfo* pickUp);
    /// Stores the display name and shows it over the car.
    void SetName(std::string name);
    /// Writes this step's controls: steer towards the target (or stop steering once aimed); an active bot
    /// also picks new targets and asks to jump. Once per physics step, before the car steps.
    void UpdateSteering(bool isActiveAI);
    /// A random point of the target square at field height.
    Engine::Vec3 GenerateTarget() const;
    /// True when the bot is low enough and the ray down from above it finds nothing.
    bool NeedToJump();

    /// The display name.
    const std::string& BotName() const { return botName; }
    /// Share of the field used for targets, 0..1.
    float TargetSpawnFieldPercent() const { return targetSpawnFieldPercent; }
    void SetTargetSpawnFieldPercent(float value) { targetSpawnFieldPercent = value; }
    /// The current driving target, world.
    const Engine::Vec3& Target() const { return target; }
    /// The bot points at its target within the hysteresis band.
    bool Aimed() const { return aimed; }
    /// The last decided side: true = left.
    bool LastDirection() const { return lastDirection; }

private:
    Engine::Ref<Engine::SceneObject> carName;
    Engine::Vec3 target{0.0f};
    float changeDirTimer = 0.0f;
    bool lastDirection = false;
    bool aimed = false;
    std::string botName;
    const Configuration::BotsConfig* botsConfig = nullptr;
    const Configuration::GameFieldConfig* gameFieldConfig = nullptr;
    const IFieldSizeProvider* fieldSizeProvider = nullptr;
    float targetSpawnFieldPercent = 0.0f;
    const Engine::PhysicsScene* physics = nullptr; ///< the scene's, found at the first jump check
};

} // namespace Tarvik::Core::Cars
