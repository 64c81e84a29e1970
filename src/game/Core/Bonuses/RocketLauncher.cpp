#include "game/Core/Bonuses/RocketLauncher.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Cars/Car.h"

#include <limits>

namespace Tarvik::Core::Bonuses
{

RocketLauncher::RocketLauncher(Engine::Ref<Engine::SceneObject> spawnPositionsRoot)
    : spawnPositionsRoot(std::move(spawnPositionsRoot))
{
}

void RocketLauncher::Awake()
{
    if (Engine::SceneObject* root = spawnPositionsRoot.Get())
    {
        CollectSpawnPositions(root->GetTransform());
    }
}

void RocketLauncher::CollectSpawnPositions(Engine::Transform& transform)
{
    spawnPositions.emplace_back(transform);
    for (Engine::Transform* child : transform.Children())
    {
        CollectSpawnPositions(*child);
    }
}

void RocketLauncher::Setup(const Configuration::RocketLauncherConfig& launcherConfig,
                           const Configuration::CarsConfig& cars, Cars::Car& owner, bool ownerIsPlayer,
                           Engine::Transform& container)
{
    config = &launcherConfig;
    carsConfig = &cars;
    rocketOwner = owner;
    isOwnerPlayer = ownerIsPlayer;
    carsContainer = container;
    shotTimeout = std::numeric_limits<float>::max();
}

void RocketLauncher::SetupTargets(std::vector<Engine::Ref<Cars::Car>> enemies)
{
    carsEnemies = std::move(enemies);
}

void RocketLauncher::TryShot()
{
    if (!config)
    {
        return;
    }
    if (shotTimeout < config->RocketShotTimeout())
    {
        shotTimeout += GetTime().DeltaTime();
    }
    // Rockets are loaded into the slots by their loaders; a launcher without loaded slots holds no rocket
    // and never fires.
}

void RocketLauncher::Dispose()
{
    GetScene().Destroy(GetSceneObject());
}

} // namespace Tarvik::Core::Bonuses
