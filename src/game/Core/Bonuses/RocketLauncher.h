#pragma once
// The rocket launcher mounted on a car that holds the rocket booster: a drum of slots (the transforms
// under the spawn positions root) that fire in turn. The roster sets it up when it grants rockets, the
// car's boosters give it its target list and call TryShot every frame (Update phase) while the race runs.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <deque>
#include <memory>
#include <vector>

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class CarsConfig;
class RocketLauncherConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Core::Cars
{
class Car;
}

namespace Tarvik::Core::Bonuses
{

class RocketLoader;

/// The launcher component of the rocket launcher template.
class RocketLauncher : public Engine::Component
{
public:
    /// A launcher whose slots are the descendants of spawnPositionsRoot (an object of its instance).
    explicit RocketLauncher(Engine::Ref<Engine::SceneObject> spawnPositionsRoot);
    /// Frees the slots (their objects go with the launcher's object).
    ~RocketLauncher() override;

    /// Stores the settings, the owner and the container that launched rockets move under, loads one slot
    /// per transform under the root (in order); the first shot needs no pause.
    void Setup(const Configuration::RocketLauncherConfig& config, const Configuration::CarsConfig& carsConfig,
               Cars::Car& rocketOwner, bool isOwnerPlayer, Engine::Transform& carsContainer);
    /// The cars the rockets may aim at (destroyed entries are skipped).
    void SetupTargets(std::vector<Engine::Ref<Cars::Car>> carsEnemies);
    /// Called every frame while the race runs: advances the reloads and the shot pause, and fires the head
    /// slot when it is loaded and a target is in the cone (or straight ahead when set so).
    void TryShot();
    /// Empties the drum and destroys the launcher with its slots and their rockets; rockets already
    /// launched fly on.
    void Dispose();

    /// The slot transforms, the root first (filled when the component is created).
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnPositions() const { return spawnPositions; }
    /// The slots in firing order, the next one first.
    const std::deque<std::unique_ptr<RocketLoader>>& RocketDrum() const { return rocketDrum; }
    /// The cars the rockets may aim at.
    const std::vector<Engine::Ref<Cars::Car>>& CarsEnemies() const { return carsEnemies; }
    /// The owner car is the player's.
    bool IsOwnerPlayer() const { return isOwnerPlayer; }
    /// Seconds since the last launch (the largest float before the first one).
    float ShotTimeout() const { return shotTimeout; }
    /// The enemy closest to the forward axis strictly inside the cone, or null.
    Cars::Car* TryFindTarget() const;

    /// Raised after each launch (Update phase).
    Engine::Event<> RocketLaunched;

protected:
    void Awake() override;

private:
    void CollectSpawnPositions(Engine::Transform& transform);
    void LaunchRocket(Cars::Car* target);

    Engine::Ref<Engine::SceneObject> spawnPositionsRoot;
    std::vector<Engine::Ref<Engine::Transform>> spawnPositions;
    bool isOwnerPlayer = false;
    const Configuration::RocketLauncherConfig* config = nullptr;
    const Configuration::CarsConfig* carsConfig = nullptr;
    Engine::Ref<Cars::Car> rocketOwner;
    Engine::Ref<Engine::Transform> carsContainer;
    std::deque<std::unique_ptr<RocketLoader>> rocketDrum;
    std::vector<Engine::Ref<Cars::Car>> carsEnemies;
    float shotTimeout = 0.0f;
};

} // namespace Tarvik::Core::Bonuses
