#pragma once
// The car fixture plus the shipped rocket templates, a cars container, a sound manager whose launch and
// explosion clips can be told apart, and counters of the rockets' events.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/TempFolder.h"
#include "game/Configuration/PickUpConfigs.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Core/Bonuses/Rocket.h"
#include "game/Core/Bonuses/RocketLauncher.h"
#include "game/Core/Bonuses/RocketLoader.h"
#include "game/Core/Cars/CarsFixture.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Tarvik::Core::Bonuses::Testing
{

using Cars::Car;
using Core::Testing::ConfigPatch;

/// Calls TryShot every frame (Update phase), as a car's boosters do while the race runs.
class ShotDriver : public Engine::Component
{
public:
    explicit ShotDriver(RocketLauncher& launcher) : launcher(launcher) {}

protected:
    void Update() override
    {
        if (RocketLauncher* l = launcher.Get())
        {
            l->TryShot();
        }
    }

private:
    Engine::Ref<RocketLauncher> launcher;
};

class RocketsTest : public Cars::Testing::CarsTest
{
protected:
    /// The car fixture with the patch, the rocket templates (and a launcher without slots), the container
    /// and the sound manager.
    void LoadRockets(const ConfigPatch& patch = {})
    {
        Load(patch);
        rockets = std::make_unique<Engine::TemplateLibrary>();
        for (const char* name :
             {"RocketLauncher", "Rocket", "RocketSpawnEffect", "RocketHitEffect", "RocketSelfDestructEffect"})
        {
            const auto path =
                Core::Testing::ShippedDataFolder() / "templates" / "Boosters" / (std::string(name) + ".json");
            std::ifstream file(path);
            std::stringstream text;
            text << file.rdbuf();
            rockets->LoadText(text.str(), path.string());
        }
        rockets->LoadText(R"({ "name": "EmptyLauncher",
            "components": [ { "type": "RocketLauncher", "spawnPositionsRoot": "SpawnPositions" } ],
            "children": [ { "name": "SpawnPositions" } ] })",
                          "EmptyLauncher");
        rockets->CheckReferences();
        rockets->Install(scene.GetTemplates());
        container = &scene.CreateObject("Cars container").GetTransform();

        Engine::AudioClip::WriteWav(sounds / "launch.wav", std::vector<std::int16_t>(3 * 8000, 1000), 8000,
                                    1);
        Engine::AudioClip::WriteWav(sounds / "boom.wav", std::vector<std::int16_t>(3 * 8000, 1000), 8000, 1);
        SoundManager::SetSoundsFolder(sounds.Path());
        scene.SetService<Engine::AudioSystem>(audio.get());
        SoundManagerFields settings;
        settings.rocketLaunch = "launch";
        settings.rocketExplosion = "boom";
        sound = &scene.CreateObject("Sound").AddComponent<SoundManager>(settings);

        matchEvents = std::make_shared<MatchEvents>();
        counters.emplace_back(matchEvents->RocketLaunched, [this](Rocket&) { ++launched; });
        counters.emplace_back(matchEvents->RocketSelfDestructed, [this](Rocket&) { ++selfDestructed; });
        hitCounter = {matchEvents->RocketHitCar, [this](Rocket& rocket, Car& car)
                      {
                          ++hits;
                          hitForward = rocket.GetTransform().Forward();
                          hitVelocity = car.RigidBody().Velocity();
                      }};
    }

    void TearDown() override { scene.DestroyAllObjects(); }

    const Configuration::RocketLauncherConfig& RocketConfig() const
    {
        return config->pickUps->RocketLauncher();
    }

    /// A rockets pickup with the shipped settings.
    PickUpInfo Rockets(BoosterType type, int shots) const
    {
        return PickUpInfo{"PickUp_Rockets", PickUpType::Rockets, type, shots,
                          config->pickUps->Find(Configuration::PickUpConfigs::ROCKET_LAUNCHER_CONFIG)};
    }

    /// A launcher of that template mounted on the car as the roster mounts it.
    RocketLauncher& Mount(Car& car, bool isPlayer, const std::string& templateName = "RocketLauncher")
    {
        Engine::Transform& t = car.GetTransform();
        Engine::SceneObject& object = scene.Instantiate(templateName, t.Position(), t.Rotation(), &t);
        RocketLauncher& launcher = *object.GetComponent<RocketLauncher>();
        launcher.Setup(RocketConfig(), Cars(), car, isPlayer, *container);
        return launcher;
    }

    /// A launcher that fires every frame it may, with the scene times of its launches.
    RocketLauncher& Firing(Car& car, bool isPlayer, std::vector<double>& launchTimes)
    {
        RocketLauncher& launcher = Mount(car, isPlayer);
        launcher.GetSceneObject().AddComponent<ShotDriver>(launcher);
        launcher.RocketLaunched.Add([this, &launchTimes] { launchTimes.push_back(Now()); });
        return launcher;
    }

    /// A loose rocket at a world position under the container, owned by owner.
    Rocket& LooseRocket(Car& owner, bool isPlayer, const Engine::Vec3& position,
                        const Engine::Quat& rotation = Engine::Math::Identity())
    {
        Rocket& rocket = *scene.Instantiate("Rocket", position, rotation, container).GetComponent<Rocket>();
        rocket.Setup(owner, isPlayer);
        return rocket;
    }

    /// Pooled players that were given this clip (each clip lasts longer than any test).
    int Plays(const std::shared_ptr<const Engine::AudioClip>& clip) const
    {
        int count = 0;
        for (const SoundSource* source : sound->AudioSources())
        {
            count += source->Clip() == clip ? 1 : 0;
        }
        return count;
    }

    /// Children of the container with that name.
    int InContainer(const std::string& name) const
    {
        int count = 0;
        for (const Engine::Transform* child : container->Children())
        {
            count += child->GetSceneObject().Name() == name ? 1 : 0;
        }
        return count;
    }

    double Now() const { return scene.GetTime().TimeSinceStart(); }

    Engine::Testing::TempFolder sounds;
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::OpenNull();
    std::unique_ptr<Engine::TemplateLibrary> rockets;
    Engine::Transform* container = nullptr;
    SoundManager* sound = nullptr;
    std::vector<Engine::Subscription<Rocket&>> counters;
    Engine::Subscription<Rocket&, Car&> hitCounter;
    int launched = 0;
    int selfDestructed = 0;
    int hits = 0;
    Engine::Vec3 hitForward{0};
    Engine::Vec3 hitVelocity{0};
};

} // namespace Tarvik::Core::Bonuses::Testing
