#pragma once
// One slot of a rocket launcher: it shows a loaded rocket, hands it over for a launch and then reloads,
// playing the spawn effect shortly before the new rocket appears. Driven by the launcher every frame
// (Update phase).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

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

class Rocket;

/// A rocket slot; loads its first rocket when it is built.
class RocketLoader
{
public:
    /// A slot at spawnPosition that loads rockets of config's rocket template for rocketOwner.
    RocketLoader(const Configuration::RocketLauncherConfig& config,
                 const Configuration::CarsConfig& carsConfig, bool isOwnerPlayer, Cars::Car& rocketOwner,
                 Engine::Transform& spawnPosition);

    /// The slot holds a rocket ready to fire (it is not reloading).
    bool IsLoad() const { return !isReloading; }
    /// World position of the slot.
    Engine::Vec3 RocketPosition() const;
    /// Seconds of the current reload.
    float ReloadTime() const { return reloadTime; }
    /// The slot's rocket (the loaded one, or the one last launched while it flies), or null.
    Rocket* CurrentRocket() const { return rocket.Get(); }
    /// The spawn effect last played at this slot, or null.
    Engine::SceneObject* LastRocketSpawnVfx() const { return lastRocketSpawnVfx.Get(); }
    /// The slot's transform, or null once the launcher is gone.
    Engine::Transform* SpawnPosition() const { return spawnPosition.Get(); }

    /// Every frame while reloading: counts the reload, plays the spawn effect near its end and loads a new
    /// rocket when it is over.
    void LoadingTick();
    /// Moves the rocket under spaceToDetach, keeping its world pose.
    void Detach(Engine::Transform& spaceToDetach);
    /// Starts reloading and launches the detached rocket at car (null: straight ahead). NotSupportedError
    /// when the rocket was not detached first.
    void Launch(Cars::Car* car);
    /// Loads a new rocket into the slot.
    void Charged();

private:
    void ShowSpawnEffect(Engine::Transform& slot);

    bool isOwnerPlayer;
    std::string rocketPrefab;
    Engine::Ref<Cars::Car> rocketOwner;
    const Configuration::RocketLauncherConfig& config;
    const Configuration::CarsConfig& carsConfig;
    Engine::Ref<Engine::Transform> spawnPosition;
    float reloadTime = 0.0f;
    bool isReloading = false;
    Engine::Ref<Rocket> rocket;
    bool isDetach = false;
    bool isShowVfxRocketSpawn = false;
    Engine::Ref<Engine::SceneObject> lastRocketSpawnVfx;
};

} // namespace Tarvik::Core::Bonuses
