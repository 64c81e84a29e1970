#pragma once
// A real match: a scene with physics, the shipped field and car templates, the shipped configuration
// (copied and patched per test: a small field, five bots, no pickups or trampolines), the real match
// controller with a follow camera, and a flow stand-in that records what the match reports.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Haptics.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/CarsManager.h"
#include "game/Core/FollowCamera.h"
#include "game/Core/Game.h"
#include "game/GameComponentTypes.h"
#include "game/Model/Player.h"
#include "game/Support/ShippedData.h"
#include "game/Support/TestMeta.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Tarvik::Model
{
/// Results rows read as "name #place coins" in test failures.
inline void PrintTo(const RacerInfo& row, std::ostream* out)
{
    *out << row.Name << " #" << row.Place << " " << row.Coins;
}
} // namespace Tarvik::Model

namespace Tarvik::Core::Testing
{

/// The shipped configuration with the match-test defaults and then the patch applied.
inline std::shared_ptr<const Configuration::GameConfig> LoadMatchConfig(const ConfigPatch& patch)
{
    ConfigPatch all = {
        {"BotsConfig",
         {{"botsCount", 5},
          {"botsCountAfterIncrease", 7},
          {"botsSpawnRadius", 3.0},
          {"targetReachDistance", 10.0},
          {"hasGlovesChance", 0.0},
          {"hasRocketChance", 0.0}}},
        {"FeaturesConfig", {{"trampolinesLevelStart", 1000}, {"pickUpsLevelStart", 1000}}},
        {"GameFieldConfig", {{"fieldSize", 12}, {"coloringSpeed", 0.01}}},
        // Slow cars that turn gently, so that a test sees each step of what it checks.
        {"CarsConfig", {{"maxVelocity", 0.5}, {"yaw", 2.4}}},
        {"UIConfig", {{"updateResultsDelay", 1.0}}},
    };
    for (const auto& [file, changes] : patch)
    {
        all[file].merge_patch(changes);
    }
    const PatchedConfigFolder folder(all);
    return Configuration::LoadGameConfig(folder.Path());
}

/// Every component kind the match's templates use, registered once.
inline void RegisterMatchComponentTypes()
{
    RegisterGameComponentTypes();
}

/// The shipped field and car templates.
inline std::unique_ptr<Engine::TemplateLibrary> LoadMatchTemplates()
{
    RegisterMatchComponentTypes();
    return LoadShippedTemplates({"Field", "Cars"});
}

/// The share of the field on which the bots of these matches aim to stay.
constexpr float MATCH_SPAWN_FIELD_PERCENT = 0.5f;

/// Runs the match controller's ticks in the phases the flow runs them: the frame tick in Update, the physics
/// tick in FixedUpdate.
class MatchTicker : public Engine::Component
{
public:
    explicit MatchTicker(const std::unique_ptr<Core::Game>& game) : game(game) {}

protected:
    void Update() override
    {
        if (game)
        {
            game->Update();
        }
    }
    void FixedUpdate() override
    {
        if (game)
        {
            game->FixedUpdate();
        }
    }

private:
    const std::unique_ptr<Core::Game>& game;
};

/// A scene with a real match controller, a ground under the field and a follow camera.
class MatchTest : public ::testing::Test
{
protected:
    static constexpr float DT = 0.02f;
    /// Height of the top of the shipped ground, world units.
    static constexpr float GROUND_TOP = -19.5f;

    /// Loads everything and builds the match controller (which generates the field) and sets up a match.
    void Build(const ConfigPatch& patch = {})
    {
        Engine::InitLog();
        config = LoadMatchConfig(patch);
        templates = LoadMatchTemplates();
        templates->Install(scene.GetTemplates());
        meta.player.Skin = config->CarsConfig().DefaultPlayerSkin();
        meta.player.Trail = config->CarsConfig().DefaultTrail().Trail();
        scene.SetService<Engine::Haptics>(&haptics);
        scene.Instantiate("Ground");
        auto& cameraObject = scene.CreateObject("MatchCamera");
        cameraObject.GetTransform().SetPosition(cameraPlace);
        camera = &cameraObject.AddComponent<FollowCamera>();
        game = std::make_unique<Core::Game>(scene, meta, *config, *camera);
        scene.CreateObject("Match").AddComponent<MatchTicker>(game);
        game->Setup(config->GameFieldConfig().Levels().front());
        camera->Setup(config->CameraConfig());
        game->Events().UpdateRaceResults.Add([this](const std::vector<Model::RacerInfo>&)
                                             { ++resultsUpdates; });
        game->Events().BotFallOut.Add([this](const std::string& name) { fallenBots.push_back(name); });
    }
    /// Build, then the pre-game and the start of the match.
    void StartMatch(const ConfigPatch& patch = {})
    {
        Build(patch);
        game->StartGame(meta.player.MatchesCount, meta.player.CurrentLevel);
        game->Start();
        Frames(2);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(DT);
        }
    }
    /// Puts a car's body into the top of the ground under the field and runs frames until the match has seen
    /// it.
    void DropIntoGround(Cars::Car& car)
    {
        const Engine::Vec3 p = car.GetTransform().Position();
        car.GetTransform().SetPosition(Engine::Vec3(p.x, GROUND_TOP - 0.3f, p.z));
        Frames(2);
    }
    Cars::BotCar& Bot(std::int32_t index) const { return game->CarsManager().GetBot(index); }
    std::int32_t BotsCount() const { return game->CarsManager().BotsCount(); }
    std::int32_t Prize(std::int32_t place) const { return config->AdsConfig().GetMoneyPrize(place); }
    /// Root objects that are win effects.
    std::vector<Engine::SceneObject*> WinEffects() const
    {
        std::vector<Engine::SceneObject*> effects;
        for (Engine::SceneObject* object : scene.RootObjects())
        {
            if (object->Name() == config->CarsConfig().WinEffect() && !object->IsDestroyRequested())
            {
                effects.push_back(object);
            }
        }
        return effects;
    }

    // The records, templates and collaborators outlive the scene, whose objects refer to them.
    std::shared_ptr<const Configuration::GameConfig> config;
    std::unique_ptr<Engine::TemplateLibrary> templates;
    TestMeta meta{MATCH_SPAWN_FIELD_PERCENT};
    Engine::Haptics haptics;
    Tarvik::Testing::TestServices services{11};
    Engine::Scene scene;
    Engine::PhysicsScene physics{scene};
    FollowCamera* camera = nullptr;
    Engine::Vec3 cameraPlace{0, 6, -8}; ///< where the camera stands before Build, world units
    std::unique_ptr<Core::Game> game;
    int resultsUpdates = 0;
    std::vector<std::string> fallenBots;
};

} // namespace Tarvik::Core::Testing
