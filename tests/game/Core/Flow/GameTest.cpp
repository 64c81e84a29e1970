/*
 * Plays real matches through the match controller and checks places, prizes, win effects, bot
 * counts and the answers to car hits. Each test builds its own match with the fixture, then moves
 * it on by dropping cars into the ground, running frames or raising the controller's events by
 * hand. What happened is read back from the result rows, the finishes recorded in meta and the
 * counters that the fixture hooks to the events. The order of drops decides the places, and the
 * winner beside a fallen player is named only after a delay, so the frame counts between steps
 * matter.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Field/GameFieldManager.h"
#include "game/Core/Field/Hexagon.h"
#include "game/Core/Flow/MatchFixture.h"
#include "game/GamePlay/PickUpInfo.h"

#include <glm/gtx/string_cast.hpp>

namespace Tarvik::Core
{
namespace
{

using Model::RacerInfo;
using Testing::MatchTest;

class MatchControllerTest : public MatchTest
{
protected:
    // Dereferences the manager's pointer, which is null once the player has fallen, so call it
    // only while the player still races.
    Cars::Car& PlayerCar() const { return *game->CarsManager().PlayerCar(); }
    /// Drops the first bot `count` times; returns the fallen bots' names in order.
    std::vector<std::string> DropBots(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
        {
            // Read the name before the drop: afterwards index 0 belongs to the next bot still in
            // the match.
            names.push_back(Bot(0).BotName());
            DropIntoGround(Bot(0));
        }
        return names;
    }
    // Rows stand in the order the cars left play, so back() is the latest one.
    const std::vector<RacerInfo>& Rows() const { return game->OutOfPlayCars(); }
};

TEST_F(MatchControllerTest, ThePlayerOutlastingFiveBotsWinsWithTheWinEffect)
{
    StartMatch();
    ASSERT_EQ(BotsCount(), 5);
    const auto names = DropBots(5);

    // Six cars race, so the first to fall takes place 6 and each later one a place better. The
    // player never falls and gets place 1 as the fifth bot goes out.
    const std::vector<RacerInfo> expected{{names[0], 6, 15}, {names[1], 5, 15}, {names[2], 4, 15},
                                          {names[3], 3, 30}, {names[4], 2, 30}, {"Player", 1, 45}};
    EXPECT_EQ(Rows(), expected) << "prizes [45, 30, 30, 15]: places 4 to 6 all get 15";
    ASSERT_EQ(meta.finishes.size(), 1u);
    EXPECT_EQ(meta.finishes[0].place, 1);
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_EQ(fallenBots, std::vector<std::string>(names.begin(), names.begin() + 4))
        << "BotFallOut only while other bots remain";
    // Five falls publish the table five times although it ends with six rows: the winner's row
    // comes with the last fall.
    EXPECT_EQ(resultsUpdates, 5);

    const auto effects = WinEffects();
    ASSERT_EQ(effects.size(), 1u);
    const Engine::Vec3 offset = effects[0]->GetTransform().Position() - PlayerCar().GetTransform().Position();
    EXPECT_LT(glm::length(offset - Engine::Vec3(0, Core::Game::WIN_EFFECT_HEIGHT, 0)), 1e-3f)
        << glm::to_string(offset);
    // 151 frames of 0.02 s make 3.02 s, just past the effect's life.
    Frames(151);
    EXPECT_TRUE(WinEffects().empty()) << "the effect goes after 3 seconds";
}

TEST_F(MatchControllerTest, ThePlayerFallingFirstLeavesTheBotsRacingUntilOneIsNamedWinnerAfterTheDelay)
{
    StartMatch();
    DropIntoGround(PlayerCar());
    ASSERT_EQ(meta.finishes.size(), 1u);
    EXPECT_EQ(meta.finishes[0].place, 6);
    EXPECT_EQ(game->CarsManager().PlayerCar(), nullptr);

    const auto names = DropBots(4);
    // Six cars but five rows: the last bot has no row until the delayed step names it the winner.
    const std::vector<RacerInfo> expected{
        {"Player", 6, 15}, {names[0], 5, 15}, {names[1], 4, 15}, {names[2], 3, 30}, {names[3], 2, 30}};
    EXPECT_EQ(Rows(), expected);
    ASSERT_EQ(BotsCount(), 1);
    const std::string winner = Bot(0).BotName();
    EXPECT_TRUE(Bot(0).RigidBody().IsKinematic()) << "the last bot is stopped";

    // The results delay is patched to 1 s. These 40 frames and the two of the last drop come to at
    // most 0.84 s; the 20 frames further down bring it to about 1.2 s.
    Frames(40);
    EXPECT_EQ(Rows().size(), 5u) << "not before the delay";
    EXPECT_TRUE(WinEffects().empty());
    Frames(20);
    ASSERT_EQ(Rows().size(), 6u);
    EXPECT_EQ(Rows().back(), (RacerInfo{winner, 1, 45}));
    EXPECT_EQ(WinEffects().size(), 1u);
    EXPECT_EQ(BotsCount(), 1) << "the winner stays on the field until the match is finished for the bots";

    game->FinishGameForBots();
    EXPECT_EQ(BotsCount(), 0);
}

TEST_F(MatchControllerTest, CoinsThePlayerPickedUpJoinTheBalanceAsTheRowShows)
{
    StartMatch();
    const auto boosters = Testing::LoadShippedTemplates({"Boosters"}); // the coin hint over the car
    boosters->Install(scene.GetTemplates());
    // Starting from 100, two pickups of 10 give a balance of 120, while the row shows 15 + 20 =
    // 35. The prize is missing from the balance because no flow runs here to pay it.
    meta.player.SetSoftMoney(100);
    PlayerCar().BoostersHandler().GetSomePickUp(
        Bonuses::PickUpInfo{"PickUp_Coins", PickUpType::Coins, Bonuses::BoosterType::Limited, 10, nullptr});
    PlayerCar().BoostersHandler().GetSomePickUp(
        Bonuses::PickUpInfo{"PickUp_Coins", PickUpType::Coins, Bonuses::BoosterType::Limited, 10, nullptr});
    DropIntoGround(PlayerCar());

    EXPECT_EQ(Rows().back(), (RacerInfo{"Player", 6, 35})) << "sixth place's 15 and the 20 picked up";
    EXPECT_EQ(meta.player.SoftMoney(), 120) << "the flow adds the prize; the pickups were added before it";
}

TEST_F(MatchControllerTest, ThePlayerFallingBesideTheLastBotTakesSecondPlace)
{
    StartMatch();
    // With four bots gone only the player and one bot are left, so the player's fall settles both
    // remaining places.
    DropBots(4);
    ASSERT_EQ(BotsCount(), 1);
    const std::string winner = Bot(0).BotName();
    DropIntoGround(PlayerCar());

    ASSERT_EQ(meta.finishes.size(), 1u);
    EXPECT_EQ(meta.finishes[0].place, 2);
    EXPECT_EQ(Rows().back(), (RacerInfo{"Player", 2, 30}));
    EXPECT_TRUE(Bot(0).RigidBody().IsKinematic()) << "stopped at once";
    Frames(60);
    EXPECT_EQ(Rows().back(), (RacerInfo{winner, 1, 45}));
}

TEST_F(MatchControllerTest, AStoppedLastBotThatStillFallsGetsFirstPlaceOnce)
{
    StartMatch();
    DropIntoGround(PlayerCar());
    DropBots(4);
    ASSERT_EQ(BotsCount(), 1);
    const std::string winner = Bot(0).BotName();
    // The earlier falls have already raised the counter, so the check below compares with this
    // snapshot.
    const int updates = resultsUpdates;

    // The last drop ran only two frames, so the delayed winner step is still pending when this
    // fall arrives. Both would name the same bot, and only one row may result.
    game->Events().CarFallOut.Raise(Bot(0)); // its tile dropped away under it
    EXPECT_EQ(Rows().back(), (RacerInfo{winner, 1, 45}));
    Frames(60);
    EXPECT_EQ(Rows().size(), 6u) << "the delayed step adds no second row";
    EXPECT_EQ(resultsUpdates, updates + 2) << "the fall and the delayed step each publish the table";
    EXPECT_FALSE(camera->MoveToNewTargetInProgress());
}

TEST_F(MatchControllerTest, MoreBotsOnlyAboveTheThresholdLevel)
{
    // The fixture's defaults stay under this patch: 5 bots normally, 7 after the increase. Level 5
    // is the edge and still gets 5; level 6 is the first to get 7.
    Build({{"BotsConfig", {{"botsCountIncreaseAfterLevel", 5}}}});
    for (const int level : {1, 5, 6, 9})
    {
        meta.player.CurrentLevel = level;
        game->Setup(config->GameFieldConfig().Levels().front());
        // The level passed here is 1 in every round, so the changing bot count can come only from
        // the level set in the player's profile.
        game->StartGame(0, 1);
        EXPECT_EQ(BotsCount(), level > 5 ? 7 : 5) << "level " << level;
        game->FinishGameForBots();
        Frames(1);
    }
}

TEST_F(MatchControllerTest, OnlyAChargedCarReboundsFromAClearlyHigherTile)
{
    StartMatch();
    Cars::Car& car = PlayerCar();
    Hexagon& tile = *game->GameFieldManager().Hexagons().front().Get();
    Engine::Collision collision;
    collision.collider = tile.GetSceneObject().GetComponentInChildren<Engine::Collider>();
    // The contact normal points along negative x, so a rebound shows as a velocity of 5 that way
    // plus 2.5 upwards.
    collision.contacts = {Engine::ContactPoint{car.GetTransform().Position(), Engine::Vec3(-1, 0, 0), 0.0f}};

    struct Case
    {
        bool charge;
        float rise; ///< how far the tile's top stands above the car
        Engine::Vec3 velocity;
    };
    // Uncharged first: a car stays charged until it lands.
    for (const Case c : {Case{false, 2.0f, Engine::Vec3(0)}, Case{true, 0.2f, Engine::Vec3(0)},
                         Case{true, 2.0f, Engine::Vec3(-5, 2.5, 0)}})
    {
        if (c.charge)
        {
            car.Movement().Charge();
            ASSERT_TRUE(car.Movement().IsCharged()) << "the car stands on tiles";
        }
        const Engine::Vec3 tilePosition = tile.GetTransform().Position();
        // Only the height changes, measured from the car's present position, so each case sets its
        // rise afresh whatever the case before left behind.
        tile.GetTransform().SetPosition(
            Engine::Vec3(tilePosition.x, car.GetTransform().Position().y + c.rise, tilePosition.z));
        // Starting from rest makes the velocity read below the work of this one hit. No frame runs
        // in the loop, so gravity cannot alter it either.
        car.RigidBody().SetVelocity(Engine::Vec3(0));
        game->Events().CarHitHexagon.Raise(car, collision);
        EXPECT_LT(glm::length(car.RigidBody().Velocity() - c.velocity), 1e-3f)
            << c.charge << " " << c.rise << ": " << glm::to_string(car.RigidBody().Velocity());
    }
    // The count covers all three hits together, and just one of them rebounds.
    EXPECT_EQ(haptics.HeavyCount(), 1);
}

TEST_F(MatchControllerTest, TrampolineBumpsOnlyAnUnchargedCar)
{
    StartMatch();
    Cars::Car& car = PlayerCar();
    Engine::Collider& body = *game->GameFieldManager()
                                  .Hexagons()
                                  .front()
                                  ->GetSceneObject()
                                  .GetComponentInChildren<Engine::Collider>();
    car.RigidBody().SetVelocity(Engine::Vec3(0));
    // The normal passed in has length 2. A force of 4 applied without normalising it would show up
    // as 8.
    game->Events().CarHitTrampoline.Raise(car, body, Engine::Vec3(0, 0, 2));
    EXPECT_LT(glm::length(car.RigidBody().Velocity() - Engine::Vec3(0, 0, 4)), 1e-3f)
        << "bump force along the normalised normal";

    car.Movement().Charge();
    car.RigidBody().SetVelocity(Engine::Vec3(0));
    game->Events().CarHitTrampoline.Raise(car, body, Engine::Vec3(0, 0, 2));
    // Compared exactly, without a tolerance, because a charged car's velocity must not be touched
    // at all.
    EXPECT_EQ(car.RigidBody().Velocity(), Engine::Vec3(0));
}

} // namespace
} // namespace Tarvik::Core
