#pragma once
// A real match: a scene with physics, the shipped field and car templates, the shipped configuration
// (copied and patched per test: a small field, five bots, no pickups or trampolines), the real match
// controller with a follow camera, and a flow stand-in that records what the match reports.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Haptics.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/storage/TempFolder.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Core/Bonuses/BonusesComponentTypes.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/CarsComponentTypes.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Field/FieldComponentTypes.h"
#include "game/Core/FlowComponentTypes.h"
#include "game/Core/FollowCamera.h"
#include "game/Core/Game.h"
#include "game/Core/IMeta.h"
#include "game/Core/Trampolines/TrampolineComponentTypes.h"
#include "game/Model/Player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvik::UI
{
/// Results rows read as "name #place coins" in test failures.
inline void PrintTo(const RacerInfo& row, std::ostream* out)
{
    *out << row.Name << " #" << row.Place << " " << row.Coins;
}
} // namespace Tarvik::UI

namespace Tarvik::Core::Testing
{

/// The repository's root folder.
inline std::filesystem::path FlowRepoRoot()
{
    return std::filesystem::path(__FILE__)
        .parent_path()
        .parent_path()
        .parent_path()
        .parent_path()
        .parent_path();
}

/// Config file name (without extension) to a JSON merge patch of that file.
using FlowConfigPatch = std::map<std::string, nlohmann::json>;

/// The shipped configuration with the match-test defaults and then the patch applied.
inline std::shared_ptr<const Configuration::GameConfig> LoadMatchConfig(const FlowConfigPatch& patch)
{
    FlowConfigPatch all = {
        {"BotsConfig",
         {{"botsCount", 5},
          {"botsCountAfterIncrease", 7},
          {"botsSpawnRadius", 3.0},
          {"hasGlovesChance", 0.0},
          {"hasRocketChance", 0.0}}},
        {"FeaturesConfig", {{"trampolinesLevelStart", 1000}, {"pickUpsLevelStart", 1000}}},
        {"GameFieldConfig", {{"fieldSize", 12}, {"coloringSpeed", 0.01}}},
        {"CarsConfig", {{"maxVelocity", 0.5}}},
        {"UIConfig", {{"updateResultsDelay", 1.0}}},
    };
    for (const auto& [file, changes] : patch)
    {
        all[file].merge_patch(changes);
    }
    Engine::Testing::TempFolder folder;
    std::filesystem::copy(FlowRepoRoot() / "data" / "config", folder.Path(),
                          std::filesystem::copy_options::recursive);
    for (const auto& [file, changes] : all)
    {
        const auto path = folder / (file + ".json");
        nlohmann::json json = nlohmann::json::parse(Engine::Testing::ReadBytes(path));
        json.merge_patch(changes);
        Engine::Testing::WriteBytes(path, json.dump(2));
    }
    return Configuration::LoadGameConfig(folder.Path());
}

/// Every component kind the match's templates use, registered once.
inline void RegisterMatchComponentTypes()
{
    Engine::RegisterPhysicsComponentTypes();
    Engine::RegisterRenderComponentTypes();
    RegisterFieldComponentTypes();
    RegisterTrampolineComponentTypes();
    Cars::RegisterCarsComponentTypes();
    Bonuses::RegisterBonusesComponentTypes();
    RegisterFlowComponentTypes();
}

/// The shipped field and car templates.
inline std::unique_ptr<Engine::TemplateLibrary> LoadMatchTemplates()
{
    RegisterMatchComponentTypes();
    auto library = std::make_unique<Engine::TemplateLibrary>();
    library->LoadFolder(FlowRepoRoot() / "data" / "templates" / "Field");
    library->LoadFolder(FlowRepoRoot() / "data" / "templates" / "Cars");
    return library;
}

/// The flow as the match and the popups see it: the profile, the session's matches, a fixed spawn share, and
/// the match ends it is told of.
class MatchMeta : public IMeta
{
public:
    struct Finish
    {
        std::int32_t place;
        bool usedGloves;
        bool usedRockets;
        float levelTime;
    };

    Model::Player player;
    std::vector<Finish> finishes;
    std::int32_t sessionMatches = 0;

    Model::Player& Player() override { return player; }
    Core::Game& Game() override { throw std::logic_error("the match tests hold the match controller"); }
    SoundSettings& Sound() override { throw std::logic_error("no sound switch in match tests"); }
    Core::PopUpsManager& PopUpsManager() override { throw std::logic_error("no popups in match tests"); }
    std::int32_t SessionMatchesCount() const override { return sessionMatches; }
    void StartGame() override {}
    void StartGameAfterTutorial() override {}
    void FinishGame(std::int32_t place, bool usedGloves, bool usedRockets, float levelTime) override
    {
        finishes.push_back({place, usedGloves, usedRockets, levelTime});
    }
    void GoToMenu() override {}
    void GivePlayerSomeBooster(const Configuration::RewardPickUpData&, Model::GamePlace) override {}
    float GetTargetSpawnFieldPercent(const Configuration::GameConfig&, std::int32_t) override { return 0.5f; }
    std::int32_t AddSoftMoney(std::int32_t value) override { return value; }
    void LoadPreviousLevel() override {}
    void LoadNextLevel() override {}
};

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
    static constexpr float GROUND_TOP = -7.5f;

    /// Loads everything and builds the match controller (which generates the field) and sets up a match.
    void Build(const FlowConfigPatch& patch = {})
    {
        Engine::InitLog();
        Engine::Random::Shared().Seed(11);
        config = LoadMatchConfig(patch);
        templates = LoadMatchTemplates();
        templates->Install(scene.GetTemplates());
        meta.player.Skin = config->CarsConfig().DefaultPlayerSkin();
        meta.player.Trail = config->CarsConfig().DefaultTrail().Trail();
        scene.SetService<Engine::Haptics>(&haptics);
        scene.Instantiate("Ground");
        auto& cameraObject = scene.CreateObject("MatchCamera");
        cameraObject.GetTransform().SetPosition(Engine::Vec3(0, 6, -8));
        camera = &cameraObject.AddComponent<FollowCamera>();
        game = std::make_unique<Core::Game>(scene, meta, *config, *camera);
        scene.CreateObject("Match").AddComponent<MatchTicker>(game);
        game->Setup(config->GameFieldConfig().Levels().front());
        camera->Setup(config->CameraConfig());
        game->UpdateRaceResults.Add([this](const std::vector<UI::RacerInfo>&) { ++resultsUpdates; });
        game->BotFallOut.Add([this](const std::string& name) { fallenBots.push_back(name); });
    }
    /// Build, then the pre-game and the start of the match.
    void StartMatch(const FlowConfigPatch& patch = {})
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
    MatchMeta meta;
    Engine::Haptics haptics;
    Engine::Scene scene;
    Engine::PhysicsScene physics{scene};
    FollowCamera* camera = nullptr;
    std::unique_ptr<Core::Game> game;
    int resultsUpdates = 0;
    std::vector<std::string> fallenBots;
};

} // namespace Tarvik::Core::Testing
