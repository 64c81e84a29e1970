/*
 * Fires a car's rockets in turn from a rotating queue of slots. Awake collects the slot transforms
 * and Setup builds a loader for each, so Awake must have run first or the drum stays empty.
 * TryShot then advances the reloads, waits out the pause between shots, and fires the front slot
 * if it is loaded and has a target or needs none. A fired slot goes to the back, which gives it
 * the longest time to reload.
 */
#include "game/Core/Bonuses/RocketLauncher.h"

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Bonuses/RocketLoader.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/SoundManager.h"

#include <limits>

namespace Tarvik::Core::Bonuses
{

RocketLauncher::RocketLauncher(Engine::Ref<Engine::SceneObject> root) : spawnPositionsRoot(std::move(root)) {}

RocketLauncher::~RocketLauncher() = default;

void RocketLauncher::Awake()
{
    if (Engine::SceneObject* root = spawnPositionsRoot.Get())
    {
        CollectSpawnPositions(root->GetTransform());
    }
}

// Walks depth first, so nested objects become slots too: a root holding A, with a child A1, and B
// gives root, A, A1, B.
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
    rocketDrum.clear();
    // The root itself is no slot.
    for (std::size_t i = 1; i < spawnPositions.size(); ++i)
    {
        if (Engine::Transform* slot = spawnPositions[i].Get())
        {
            rocketDrum.push_back(
                std::make_unique<RocketLoader>(launcherConfig, cars, ownerIsPlayer, owner, *slot));
        }
    }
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
    // Reloads advance during the pause between shots as well, so this comes before the returns
    // below.
    for (const auto& loader : rocketDrum)
    {
        loader->LoadingTick();
    }
    // With a pause of 0.5 s and frames of 0.2 s the counter goes 0, 0.2, 0.4, 0.6, and the fourth
    // call after a shot may fire. It then stays there until the next launch, so a target that
    // appears late is shot at without a new wait.
    if (shotTimeout < config->RocketShotTimeout())
    {
        shotTimeout += GetTime().DeltaTime();
        return;
    }
    // Only the front slot counts: while it reloads, a loaded slot behind it waits.
    if (rocketDrum.empty() || !rocketDrum.front()->IsLoad())
    {
        return;
    }
    if (config->ShootWithoutFindTarget())
    {
        LaunchRocket(nullptr);
    }
    else if (Cars::Car* target = TryFindTarget())
    {
        LaunchRocket(target);
    }
}

Cars::Car* RocketLauncher::TryFindTarget() const
{
    if (!config)
    {
        return nullptr;
    }
    const Engine::Transform& transform = GetTransform();
    const Engine::Vec3 origin = transform.Position();
    const Engine::Vec3 forward = transform.Forward();
    Cars::Car* best = nullptr;
    // Starting from the cone's limit lets one comparison do both tests: with a limit of 30,
    // enemies at angles 40, 20 and 10 leave the one at 10. At equal angles the earlier entry
    // stays.
    float bestAngle = config->RocketAutoTargetWatchingAngle();
    for (const auto& entry : carsEnemies)
    {
        Cars::Car* car = entry.Get();
        if (!car)
        {
            continue;
        }
        const float angle = Engine::Math::Angle(forward, car->GetTransform().Position() - origin);
        if (angle < bestAngle)
        {
            bestAngle = angle;
            best = car;
        }
    }
    return best;
}

void RocketLauncher::LaunchRocket(Cars::Car* target)
{
    // Slots A, B, C become B, C, A before the shot, so event handlers already see the next slot in
    // front.
    std::unique_ptr<RocketLoader> loader = std::move(rocketDrum.front());
    rocketDrum.pop_front();
    rocketDrum.push_back(std::move(loader));
    RocketLoader& slot = *rocketDrum.back();
    // Must precede Launch, which throws for a loaded rocket still in its slot.
    if (Engine::Transform* container = carsContainer.Get())
    {
        slot.Detach(*container);
    }
    slot.Launch(target);
    shotTimeout = 0.0f;
    if (isOwnerPlayer)
    {
        if (SoundManager* sound = SoundManager::Instance())
        {
            sound->PlayRocketLaunch();
        }
    }
    // Last: a handler may dispose of the launcher (the last shot of timed rockets).
    RocketLaunched.Raise();
}

void RocketLauncher::Dispose()
{
    rocketDrum.clear();
    GetScene().Destroy(GetSceneObject());
}

} // namespace Tarvik::Core::Bonuses
