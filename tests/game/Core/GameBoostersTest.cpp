// The match controller's side of trampolines and gloves: launches, bumps, the rewarded gloves and the events
// the match report counts.

#include "game/Core/Flow/MatchFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Configuration/PickUpConfigs.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Cars/CarTrampolineController.h"
#include "game/Core/Field/GameFieldManager.h"
#include "game/Core/Trampolines/Trampoline.h"
#include "game/GamePlay/PickUpComponentTypes.h"
#include "game/GamePlay/PickUpInfo.h"

namespace Tarvik::Core::Testing
{
namespace
{

// Adds trampolines to the match fixture and counts their events. The tests mostly raise collision
// events by hand, which makes the outcome independent of how the cars happen to drive.
class GameBoostersTest : public MatchTest
{
protected:
    /// A started match on a field with trampolines (the shipped boosters' templates added).
    void StartWithTrampolines()
    {
        // One trampoline, clear of the start circle.
        Build({{"FeaturesConfig", {{"trampolinesLevelStart", 2}}},
               {"TrampolinesConfig",
                {{"maxTrampolinesAmount", 1},
                 {"trampolinePositions", {{{"position", {6, 0, 6}}, {"angle", 90}}}}}}});
        boosters = LoadShippedTemplates({"Boosters"});
        // The pickup configurations are bound to the templates before these are installed in the
        // scene, so what the match creates from them is already catalogued.
        GamePlay::CataloguePickUpTemplates(*boosters,
                                           Configuration::LoadPickUpConfigs(ShippedDataFolder() / "config"));
        boosters->Install(scene.GetTemplates());
        meta.player.CurrentLevel = 3; // the level after the first trampolines level: the reset adds them
        // Setup prepares the level, StartGame takes the match count and level, and Start comes
        // last. The level set above has to be in place by then, or the field would get no
        // trampolines.
        game->Setup(config->GameFieldConfig().Levels().front());
        game->StartGame(meta.player.MatchesCount, meta.player.CurrentLevel);
        game->Start();
        Frames(30); // the new player car settles on the tiles
        // The counters are attached after the cars have settled, so they count only what a test
        // causes itself.
        game->Events().TrampolineLaunched.Add([this](Cars::Car&) { ++launches; });
        game->Events().TrampolineBumped.Add([this](Cars::Car&) { ++bumps; });
    }

    // Looked up on each call, since starting a match brings a new player car and an earlier
    // reference would be stale.
    Cars::Car& PlayerCar() const { return *game->CarsManager().PlayerCar(); }

    std::unique_ptr<Engine::TemplateLibrary> boosters;
    int launches = 0;
    int bumps = 0;
};

TEST_F(GameBoostersTest, TheRampLaunchesAndChargesOnceTheBodyBumpsBack)
{
    StartWithTrampolines();
    const auto trampolines = game->GameFieldManager().Trampolines().Trampolines();
    ASSERT_FALSE(trampolines.empty());
    const Trampoline& trampoline = *trampolines.front();
    const auto& settings = config->GameFieldConfig().Trampolines();
    Cars::Car& car = PlayerCar();
    const float mass = car.RigidBody().Mass();

    // With the car at rest, the velocity after the hit is the launch and nothing else.
    car.RigidBody().SetVelocity(Engine::Vec3(0));
    game->Events().CarHitTrampoline.Raise(car, *trampoline.JumpCollider(), Engine::Vec3(0, 1, 0));
    // The force acts as an impulse, so the speed gained is force over mass: a force of 10 on a
    // mass of 2 gives 5 along the ramp's forward direction.
    const Engine::Vec3 launch = trampoline.GetTransform().Forward() * settings.AccelerationForce() / mass;
    EXPECT_LT(glm::length(car.RigidBody().Velocity() - launch), 1e-3f);
    EXPECT_TRUE(car.Movement().IsCharged());
    EXPECT_TRUE(car.TrampolineController().TrampolineRotationRoutine().IsRunning());
    // The first hit left the car charged, and that state has to block this one. Velocity and
    // launch count both stay as they were.
    game->Events().CarHitTrampoline.Raise(car, *trampoline.JumpCollider(), Engine::Vec3(0, 1, 0));
    EXPECT_LT(glm::length(car.RigidBody().Velocity() - launch), 1e-3f) << "a charged car is not thrown again";
    EXPECT_EQ(launches, 1);

    Cars::Car& bot = Bot(0);
    bot.RigidBody().SetVelocity(Engine::Vec3(0));
    // The bound collider bumps instead of launching. Only the direction of the given velocity
    // counts: its length of 3 does not appear in the expected result. The player's mass is used
    // for the bot, so the check holds while both cars weigh the same.
    game->Events().CarHitTrampoline.Raise(bot, *trampoline.BoundCollider(), Engine::Vec3(0, 0, -3));
    EXPECT_LT(glm::length(bot.RigidBody().Velocity() - Engine::Vec3(0, 0, -settings.BumpForce() / mass)),
              1e-3f);
    EXPECT_FALSE(bot.Movement().IsCharged());
    EXPECT_EQ(bumps, 1);
    EXPECT_EQ(launches, 1);
}

TEST_F(GameBoostersTest, PunchesAndShockWavesOfTheMatchsCarsReachTheGamesEvents)
{
    StartWithTrampolines();
    // Pairs keep the order of the event's arguments, the punched car first and the gloved one
    // second.
    std::vector<std::pair<Cars::Car*, Cars::Car*>> punches;
    game->Events().GlovesPunched.Add([&](Cars::Car& punched, Cars::Car& gloved)
                                     { punches.emplace_back(&punched, &gloved); });
    int waves = 0;
    game->Events().ShockWaveCreated.Add([&](Cars::Car&, ShockWave&) { ++waves; });

    Cars::Car& player = PlayerCar();
    Cars::Car& bot = Bot(1);
    // Find hands back a general configuration, and the cast gives null if it is of another kind,
    // so the assertion has to come before the dereference.
    const auto gloves = std::dynamic_pointer_cast<const Configuration::GlovesConfig>(
        Configuration::LoadPickUpConfigs(ShippedDataFolder() / "config")
            ->Find(Configuration::PickUpConfigs::GLOVES_CONFIG));
    ASSERT_TRUE(gloves);
    bot.BoostersHandler().AddGlovesBooster(*gloves,
                                           Bonuses::PickUpInfo{"PickUp_GlovesUnlimited", PickUpType::Gloves,
                                                               Bonuses::BoosterType::Unlimited, 1, gloves});
    // The collision is built by hand with the bot as the other side and raised on the player. The
    // punch therefore goes from the gloved bot to the player, without the cars ever touching.
    Engine::Collision hit{
        &bot.RigidbodyCollider(), &bot.RigidBody(), {{Engine::Vec3(0), Engine::Vec3(0, 0, 1), 0}}};
    player.CollisionEnter.Raise(hit);
    ASSERT_EQ(punches.size(), 1u);
    EXPECT_EQ(punches[0].first, &player);
    EXPECT_EQ(punches[0].second, &bot);

    // Creating the wave on the car itself and hearing of it through the game's events shows that
    // the match passes its cars' events on.
    bot.TrampolineController().CreateShockWave();
    EXPECT_EQ(waves, 1);
}

TEST_F(GameBoostersTest, RewardedGlovesAlwaysLeaveOneRingOnThePlayersCar)
{
    StartWithTrampolines();
    int given = 0;
    game->Events().PlayerGotSomeBooster.Add([&] { ++given; });
    const auto configs = Configuration::LoadPickUpConfigs(ShippedDataFolder() / "config");
    const Bonuses::PickUpInfo reward{"PickUp_GlovesTimed", PickUpType::Gloves, Bonuses::BoosterType::Limited,
                                     5, configs->Find(Configuration::PickUpConfigs::GLOVES_CONFIG)};
    // Both gifts come before the next frame, so the second finds gloves already on the car. Each
    // has to raise its own event, yet together they may leave a single ring.
    game->GivePlayerGlovesBooster(Model::GamePlace::Pregame, reward);
    game->GivePlayerGlovesBooster(Model::GamePlace::Pregame, reward);
    Frames(1);
    EXPECT_EQ(given, 2);
    Cars::Car& player = PlayerCar();
    EXPECT_TRUE(player.BoostersHandler().HasGloves());
    int rings = 0;
    for (int i = 0; i < player.GetTransform().ChildCount(); ++i)
    {
        // Only direct children of the car are counted, and they are recognised by name, so
        // renaming that object or nesting it deeper would bring this count to 0.
        rings += player.GetTransform().GetChild(i).GetSceneObject().Name() == "AurasContainer" ? 1 : 0;
    }
    EXPECT_EQ(rings, 1);
}

} // namespace
} // namespace Tarvik::Core::Testing
