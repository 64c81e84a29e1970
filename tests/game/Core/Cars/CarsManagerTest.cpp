// The roster: the start circle, trails, the active-bot rule, disposal and what its cars publish on the
// match's record.

#include "CarsFixture.h"
#include "RosterMatch.h"

#include "engine/physics/Collision.h"
#include "game/Configuration/Constants/BotNames.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Model/Player.h"
#include "game/Support/TestMeta.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Tarvik::Core::Cars::Testing
{
namespace
{

class CarsManagerTest : public CarsTest
{
protected:
    void Build(const ConfigPatch& patch = {})
    {
        Load(patch);
        meta.player.Skin = "Skin_Comet";
        meta.player.Trail = "Trail_Sparks";
        match = std::make_unique<RosterMatch>(scene, meta, Game(), field);
    }

    Core::CarsManager& Roster() { return match->roster; }
    float Now() const { return static_cast<float>(scene.GetTime().TimeSinceStart()); }
    float Radius() const { return Game().BotsConfig().BotsSpawnRadius(); }

    Core::Testing::TestMeta meta;
    std::unique_ptr<RosterMatch> match;
};

TEST_F(CarsManagerTest, ThePlayerCarStandsOnTheCircleFacingTheCentreWithThePlayersLook)
{
    Build();
    Roster().SetupPlayerCar();
    Car* player = Roster().PlayerCar();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(Roster().IsPlayerCar(*player));
    EXPECT_EQ(player->CarView()->GetSceneObject().Name(), "Skin_Comet");
    ASSERT_NE(player->Trails().TrailConfig(), nullptr);
    EXPECT_EQ(player->Trails().TrailConfig()->Trail(), "Trail_Sparks");
    const Engine::Vec3 pivot = player->Trails().DummyPivotObject()->GetTransform().Position();
    EXPECT_NEAR(glm::distance(pivot, Engine::Vec3(0, Game().GameFieldConfig().FieldHeight(), -Radius())), 0,
                1e-4f);
    EXPECT_NEAR(glm::dot(player->GetTransform().Forward(), Engine::Math::FORWARD), 1, 1e-5f);
    EXPECT_EQ(Roster().PlayerTransform(), &player->GetTransform());

    Roster().SetupPlayerCar();
    Frames(1);
    EXPECT_NE(Roster().PlayerCar(), nullptr);
    EXPECT_EQ(CountRoots("DummyParent"), 1) << "the old player car is gone";
}

TEST_F(CarsManagerTest, WithoutBotsNothingIsBuiltAndTheStepDoesNothing)
{
    Build();
    Roster().SetupPlayerCar();
    Roster().SetupBots(0, 0.5f);
    EXPECT_EQ(Roster().BotsCount(), 0);
    EXPECT_TRUE(Roster().PlayerCar()->BoostersHandler().RocketTargets().empty());
    Roster().Start(Now());
    Roster().FixedUpdate();
    EXPECT_TRUE(Roster().PlayerCar()->RaceStarted());
    EXPECT_THROW(Roster().GetFirstBot(), std::out_of_range);
}

TEST_F(CarsManagerTest, ThreeBotsStandAtQuarterTurnsWithAtMostTwoTrails)
{
    Build();
    Roster().SetupPlayerCar();
    const float h = Game().GameFieldConfig().FieldHeight();
    const Engine::Vec3 expected[] = {{Radius(), h, 0}, {0, h, Radius()}, {-Radius(), h, 0}};
    int mostTrails = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed)
    {
        services.Random().Seed(seed);
        Roster().SetupBots(3, 0.5f);
        ASSERT_EQ(Roster().BotsCount(), 3);
        int trails = 0;
        std::set<std::string> names;
        for (int i = 0; i < 3; ++i)
        {
            BotCar& bot = Roster().GetBot(i);
            const Engine::Vec3 pivot = bot.Trails().DummyPivotObject()->GetTransform().Position();
            EXPECT_NEAR(glm::distance(pivot, expected[i]), 0, 1e-4f);
            const Engine::Vec3 toCentre = glm::normalize(Engine::Vec3(-pivot.x, 0, -pivot.z));
            EXPECT_NEAR(glm::dot(bot.GetTransform().Forward(), toCentre), 1, 1e-5f);
            EXPECT_EQ(bot.Target(), Engine::Vec3(0, h, 0)) << "the first target is the centre";
            EXPECT_EQ(bot.TargetSpawnFieldPercent(), 0.5f);
            names.insert(bot.BotName());
            if (const auto* trail = bot.Trails().TrailConfig())
            {
                ++trails;
                EXPECT_NE(trail->Trail(), "Trail_Default");
                EXPECT_NE(trail->Trail(), "Trail_Sparks") << "not the player's trail";
            }
        }
        EXPECT_EQ(names.size(), 3u);
        const auto& all = Configuration::Constants::BotNames::Values;
        for (const std::string& name : names)
        {
            EXPECT_NE(std::find(all.begin(), all.end(), name), all.end());
        }
        EXPECT_LE(trails, 2);
        mostTrails = std::max(mostTrails, trails);
        EXPECT_EQ(Roster().PlayerCar()->BoostersHandler().RocketTargets().size(), 3u);
        EXPECT_EQ(Roster().GetBot(0).BoostersHandler().RocketTargets().size(), 3u)
            << "two bots and the player";
        Roster().DisposeAllBots();
        Frames(1);
    }
    EXPECT_EQ(mostTrails, 2);
}

TEST_F(CarsManagerTest, ABotWithoutAnyTrailLeftGetsNone)
{
    nlohmann::json trails = nlohmann::json::array();
    for (const char* name : {"Trail_Default", "Trail_Sparks"})
    {
        trails.push_back({{"trail", name}, {"trailSprite", "TrailIcon"}, {"cost", 0}, {"legendary", false}});
    }
    Build({{"CarsConfig", {{"trails", trails}}}});
    Roster().SetupPlayerCar();
    EXPECT_EQ(match->views.SelectTrail(), nullptr);
    Roster().SetupBots(4, 0.5f);
    for (int i = 0; i < Roster().BotsCount(); ++i)
    {
        EXPECT_EQ(Roster().GetBot(i).Trails().TrailConfig(), nullptr);
    }
}

struct ActiveCase
{
    const char* name;
    int killPeriod;     ///< seconds
    float elapsed;      ///< seconds since the start
    int disposed;       ///< bots out before the step, from the front of the list
    int expectedActive; ///< of the remaining bots, from the front of the list
};

TEST_F(CarsManagerTest, OneMoreBotFromTheEndTurnsPassiveEveryKillPeriod)
{
    const ActiveCase cases[] = {
        {"after 25 s of 10 s periods the last two are passive", 10, 25.0f, 0, 3},
        {"two bots out: the remaining three are active", 10, 25.0f, 2, 3},
        {"before the first period all are active", 10, 9.0f, 0, 5},
        {"a period of 0 keeps all active", 0, 1000.0f, 0, 5},
    };
    for (const ActiveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build({{"BotsConfig", {{"botKillPeriod", c.killPeriod}}}});
        Frames(1);
        Roster().SetupPlayerCar();
        Roster().SetupBots(5, 1.0f);
        Roster().Start(Now() - c.elapsed);
        for (int i = 0; i < c.disposed; ++i)
        {
            Roster().DisposeCar(Roster().GetFirstBot());
        }
        // Every bot sits on its target: the active ones replace it.
        std::vector<Engine::Vec3> before;
        for (int i = 0; i < Roster().BotsCount(); ++i)
        {
            BotCar& bot = Roster().GetBot(i);
            bot.GetTransform().SetPosition(bot.Target());
            before.push_back(bot.Target());
        }
        Roster().FixedUpdate();
        for (int i = 0; i < Roster().BotsCount(); ++i)
        {
            EXPECT_EQ(Roster().GetBot(i).Target() != before[static_cast<std::size_t>(i)],
                      i < c.expectedActive)
                << "bot " << i;
        }
        Roster().DisposeAllBots();
        Roster().DisposeCar(*Roster().PlayerCar());
        Frames(1);
    }
}

TEST_F(CarsManagerTest, DisposedCarsLeaveTheListAndTheScene)
{
    Build();
    Roster().SetupPlayerCar();
    Roster().SetupBots(4, 0.5f);
    Engine::Ref<BotCar> second = &Roster().GetBot(1);
    Engine::Ref<BotCar> third = &Roster().GetBot(2);
    Roster().DisposeCar(*second);
    EXPECT_EQ(Roster().BotsCount(), 3);
    EXPECT_EQ(&Roster().GetBot(1), third.Get());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(CountRoots("DummyParent"), 4);

    Roster().DisposeAllBots();
    EXPECT_EQ(Roster().BotsCount(), 0);
    Roster().DisposeCar(*Roster().PlayerCar());
    EXPECT_EQ(Roster().PlayerCar(), nullptr);
    Frames(1);
    EXPECT_EQ(CountRoots("DummyParent"), 0);
    EXPECT_NE(scene.Find("Cars container"), nullptr);
}

TEST_F(CarsManagerTest, ACarPublishesOnTheMatchsRecordOnlyWhileInTheRoster)
{
    Build();
    Roster().SetupPlayerCar();
    Roster().SetupBots(2, 0.5f);
    int fallOuts = 0;
    match->game.Events().CarFallOut.Add([&](Car&) { ++fallOuts; });
    BotCar& bot = Roster().GetBot(0);
    EXPECT_EQ(&bot.Events(), &match->game.Events());
    EXPECT_EQ(&Roster().PlayerCar()->Events(), &match->game.Events());

    bot.Events().CarFallOut.Raise(bot);
    Roster().DisposeCar(bot);
    // Until the end of the frame the disposed bot still exists, and may still touch the ground.
    bot.Events().CarFallOut.Raise(bot);
    EXPECT_EQ(fallOuts, 1);
    EXPECT_NE(&bot.Events(), &match->game.Events());
}

TEST_F(CarsManagerTest, StopFirstBotStopsItAndDeletesItsTrails)
{
    Build();
    Roster().SetupPlayerCar();
    Roster().SetupBots(2, 0.5f);
    Roster().Start(Now());
    BotCar& first = Roster().GetFirstBot();
    first.Trails().Setup(&Game().CarsConfig().Trails().at(3));
    Roster().StopFirstBot();
    EXPECT_FALSE(first.RaceStarted());
    EXPECT_EQ(first.Trails().Trail(0), nullptr);
    EXPECT_TRUE(first.RigidBody().IsKinematic());
    Roster().StopPlayerCar();
    EXPECT_FALSE(Roster().PlayerCar()->RaceStarted());
}

TEST_F(CarsManagerTest, BotsAheadAreThoseWithAGreaterZ)
{
    Build();
    Roster().SetupPlayerCar();
    Roster().SetupBots(3, 0.5f);
    // The player stands at -z, two bots level with the centre and one beyond it.
    const auto ahead = Roster().GetBotsWithPositionGreaterThan(1.0f);
    ASSERT_EQ(ahead.size(), 1u);
    EXPECT_EQ(ahead.front(), &Roster().GetBot(1));
}

struct LayerCase
{
    const char* layer;
    int fallOuts;
    bool touchedTile;
    bool hitTile;
    bool hitTrampoline;
};

class RosterEventsTest : public CarsManagerTest, public ::testing::WithParamInterface<LayerCase>
{
};

TEST_P(RosterEventsTest, ACarLandingOnALayerRaisesThatLayersEvents)
{
    const LayerCase& c = GetParam();
    Build();
    Roster().SetupPlayerCar();
    Car& player = *Roster().PlayerCar();
    const Engine::Vec3 start = player.GetTransform().Position();
    Engine::SceneObject& box = AddBox("Box", Layer(c.layer), start - Engine::Vec3(0, 0.5f, 0), {8, 1, 8});
    int fallOuts = 0;
    bool touched = false;
    bool hit = false;
    bool trampoline = false;
    match->game.Events().CarFallOut.Add([&](Car& car) { fallOuts += &car == &player; });
    match->game.Events().CarTouchedHexagon.Add([&](Engine::SceneObject& tile)
                                               { touched = touched || &tile == &box; });
    match->game.Events().CarHitHexagon.Add(
        [&](Car& car, const Engine::Collision& collision)
        { hit = hit || (&car == &player && &collision.GetSceneObject() == &box); });
    match->game.Events().CarHitTrampoline.Add(
        [&](Car& car, Engine::Collider& collider, Engine::Vec3 normal)
        { trampoline = &car == &player && &collider.GetSceneObject() == &box && normal.y > 0.5f; });
    player.GetTransform().SetPosition(start + Engine::Vec3(0, 0.3f, 0));
    Roster().Start(Now());
    Frames(30);
    EXPECT_EQ(fallOuts, c.fallOuts);
    EXPECT_EQ(touched, c.touchedTile);
    EXPECT_EQ(hit, c.hitTile);
    EXPECT_EQ(trampoline, c.hitTrampoline);
}

INSTANTIATE_TEST_SUITE_P(Layers, RosterEventsTest,
                         ::testing::Values(LayerCase{"ground", 1, false, false, false},
                                           LayerCase{"hexagon", 0, true, true, false},
                                           LayerCase{"trampoline", 0, false, false, true},
                                           LayerCase{"safeIsland", 0, false, false, false}),
                         [](const auto& info) { return std::string(info.param.layer); });

} // namespace
} // namespace Tarvik::Core::Cars::Testing
