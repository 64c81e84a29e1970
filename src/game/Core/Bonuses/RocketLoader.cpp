/*
 * Takes one slot of a launcher through load, launch and reload. Charged puts a fresh rocket in the
 * slot, Detach moves it out of the launcher's hierarchy, Launch sends it off and starts the
 * reload, and LoadingTick counts the time until Charged runs again. The slot, the owner and the
 * rocket can each disappear in between, so the steps look them up again and do without what is
 * gone.
 */
#include "game/Core/Bonuses/RocketLoader.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/Configuration/NotSupportedError.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Bonuses/Rocket.h"
#include "game/Core/Cars/Car.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Tarvik::Core::Bonuses
{

RocketLoader::RocketLoader(const Configuration::RocketLauncherConfig& launcherConfig,
                           const Configuration::CarsConfig& cars, bool ownerIsPlayer, Cars::Car& owner,
                           Engine::Transform& slot)
    : isOwnerPlayer(ownerIsPlayer), rocketPrefab(launcherConfig.RocketPrefab()), rocketOwner(owner),
      config(launcherConfig), carsConfig(cars), spawnPosition(slot)
{
    // A new slot starts loaded, with no first reload to wait for.
    Charged();
}

// Gives the zero vector once the slot is gone.
Engine::Vec3 RocketLoader::RocketPosition() const
{
    const Engine::Transform* slot = spawnPosition.Get();
    return slot ? slot->Position() : Engine::Vec3(0);
}

void RocketLoader::Charged()
{
    // The state is reset before any check can return, so a slot that gets no rocket still ends its
    // reload. Resetting the reference only lets go of the previous rocket, which may still be
    // flying.
    isReloading = false;
    isDetach = false;
    isShowVfxRocketSpawn = false;
    reloadTime = 0.0f;
    rocket.Reset();
    Engine::Transform* slot = spawnPosition.Get();
    Cars::Car* owner = rocketOwner.Get();
    if (!slot || !owner)
    {
        return;
    }
    Engine::Scene& scene = slot->GetSceneObject().GetScene();
    if (!scene.GetTemplates().Has(rocketPrefab))
    {
        spdlog::error("The rocket template '{}' does not exist.", rocketPrefab);
        return;
    }
    Engine::SceneObject& object = scene.Instantiate(rocketPrefab, slot);
    // Replaces any offset or turn of the template, so the rocket sits exactly on the slot and
    // points the same way.
    object.GetTransform().SetLocalPosition(Engine::Vec3(0));
    object.GetTransform().SetLocalRotation(Engine::Math::Identity());
    Rocket* loaded = object.GetComponent<Rocket>();
    if (!loaded)
    {
        spdlog::error("The rocket template '{}' has no Rocket.", rocketPrefab);
        scene.Destroy(object);
        return;
    }
    loaded->Setup(*owner, isOwnerPlayer);
    rocket = loaded;
}

void RocketLoader::LoadingTick()
{
    Engine::Transform* slot = spawnPosition.Get();
    if (!isReloading || !slot)
    {
        return;
    }
    reloadTime += slot->GetSceneObject().GetScene().GetTime().DeltaTime();
    // The effect starts once the time left is no more than the delay: with a reload of 3 s and a
    // delay of 1 s, at 2 s. The flag limits it to once per reload. This comes before Charged,
    // which resets both the time and the flag.
    if (!isShowVfxRocketSpawn && config.DelayBeforeRocketSpawn() >= config.RocketReloadTime() - reloadTime)
    {
        ShowSpawnEffect(*slot);
        isShowVfxRocketSpawn = true;
    }
    if (reloadTime >= config.RocketReloadTime())
    {
        Charged();
    }
}

void RocketLoader::ShowSpawnEffect(Engine::Transform& slot)
{
    Engine::Scene& scene = slot.GetSceneObject().GetScene();
    // A slot keeps one effect at most; the last one goes even when no new one follows.
    if (Engine::SceneObject* previous = lastRocketSpawnVfx.Get())
    {
        scene.Destroy(*previous);
    }
    lastRocketSpawnVfx.Reset();
    const std::string& effect = config.PrefabRocketSpawnVFX();
    if (effect.empty() || !scene.GetTemplates().Has(effect))
    {
        return;
    }
    // Under the slot, at its centre, turned as the effect template is authored.
    Engine::SceneObject& vfx = scene.Instantiate(effect, &slot);
    vfx.GetTransform().SetLocalPosition(Engine::Vec3(0));
    if (auto* particles = vfx.GetComponent<Engine::ParticleEffect>(); particles && !particles->IsPlaying())
    {
        particles->Play();
    }
    lastRocketSpawnVfx = vfx;
}

void RocketLoader::Detach(Engine::Transform& spaceToDetach)
{
    // Recorded for an empty slot too; this is the mark Launch checks.
    isDetach = true;
    if (Rocket* loaded = rocket.Get())
    {
        loaded->GetTransform().SetParent(&spaceToDetach, true);
    }
}

void RocketLoader::Launch(Cars::Car* car)
{
    // Set before the checks, so an empty slot also goes through a reload and gets another try at
    // loading. The time already stands at 0 from Charged.
    isReloading = true;
    Rocket* loaded = rocket.Get();
    if (!loaded)
    {
        return;
    }
    // A rocket still under the slot would be carried along by the car while it flies.
    if (!isDetach)
    {
        throw NotSupportedError(
            fmt::format("<color=red>the Rocket must be Detach before Launch</color> time:{}",
                        static_cast<float>(loaded->GetTime().TimeSinceStart())));
    }
    loaded->Launch(car, config, carsConfig);
}

} // namespace Tarvik::Core::Bonuses
