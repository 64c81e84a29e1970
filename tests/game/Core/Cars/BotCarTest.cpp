// Bot driving: the target square, the turn side, passive bots and the jump test.

#include "CarsFixture.h"

#include <cmath>

namespace Tarvik::Core::Cars::Testing
{
namespace
{

// Poses bots by hand on a field and asks their driving logic for one decision at a time: a target,
// a turn side or a jump. The bots are not started, so a result depends on the pose and flags given
// to them and not on earlier driving. UpdateSteering is where the decisions meet: it picks the
// side, replaces a reached target when its flag is true, and writes a jump request into the
// controls. NeedToJump answers just the question of height and ground.
class BotCarTest : public CarsTest
{
protected:
    void SetUp() override { Load({{"BotsConfig", {{"changeDirectionPeriod", 0.0}}}}); }

    float FieldHeight() const { return Game().GameFieldConfig().FieldHeight(); }

    /// Puts the standing bot at a pose; the bot is not started, so nothing moves it.
    static void Place(BotCar& bot, const Engine::Vec3& position, float yaw = 0.0f)
    {
        bot.GetTransform().SetPositionAndRotation(position, Engine::Math::AngleAxis(yaw, Engine::Math::UP));
    }
};

TEST_F(BotCarTest, TargetsLieInTheSquareOfTheFieldShareAndTheFirstIsTheCentre)
{
    BotCar& bot = MakeBot({0, FieldHeight(), -10});
    const Engine::Vec3 centre(0, FieldHeight(), 0);
    EXPECT_EQ(bot.Target(), centre);
    for (int i = 0; i < 20; ++i)
    {
        // Until a share of the field is set, the square has no extent and each draw gives the
        // centre.
        EXPECT_EQ(bot.GenerateTarget(), centre);
    }

    bot.SetTargetSpawnFieldPercent(0.5f);
    // Half the side of the square. With a hexagon radius of 1 and a field size of 30, a share of
    // 0.5 gives 0.5 * 30 * 1.3333334 / 2, or about 10 units either way from the centre.
    const float half =
        0.5f * Game().GameFieldConfig().HexagonRadius() * static_cast<float>(field.size) * 1.3333334f / 2.0f;
    bool spread = false;
    for (int i = 0; i < 200; ++i)
    {
        const Engine::Vec3 target = bot.GenerateTarget();
        EXPECT_LE(std::abs(target.x), half);
        EXPECT_LE(std::abs(target.z), half);
        EXPECT_EQ(target.y, FieldHeight());
        // One draw in the outer half is enough. Without this check, a generator stuck at the
        // centre would pass the bounds above.
        spread = spread || std::abs(target.x) > half / 2;
    }
    EXPECT_TRUE(spread);
}

struct SideCase
{
    const char* name;
    float yaw; ///< degrees the bot is turned from +z
    bool turnsLeft;
};

// From (5, -5) the centre bears -45 degrees from +z. Subtracting the yaw gives the side, negative
// being left: -46 for a yaw of 1, -44 for -1, -135 for 90 and +45 for -90. At a yaw of 0 the
// bearing alone would say left, but the branch for fx <= 0 decides, and its answer is pinned here.
TEST_F(BotCarTest, TheTurnSideFollowsTheHeadingLineWithFacingAlongZOnTheSecondBranch)
{
    // The target (the centre) lies ahead and to the left of a bot at (5, h, -5).
    const SideCase cases[] = {
        {"facing exactly along z (fx = 0): the fx <= 0 rule says right", 0.0f, false},
        {"turned a little right (fx > 0): left", 1.0f, true},
        {"turned a little left (fx < 0): left", -1.0f, true},
        {"facing +x, the target behind on the left: left", 90.0f, true},
        {"facing -x, the target ahead on the right: right", -90.0f, false},
    };
    for (const SideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new bot for each case keeps the last direction of one case from leaking into the next.
        BotCar& bot = MakeBot({0, FieldHeight(), -10});
        Place(bot, {5, FieldHeight(), -5}, c.yaw);
        if (c.yaw == 0.0f)
        {
            ASSERT_EQ(bot.GetTransform().Forward().x, 0.0f);
            // Negative zero also compares equal to 0, so the sign is checked separately to make
            // sure the pose gives plain zero.
            ASSERT_FALSE(std::signbit(bot.GetTransform().Forward().x));
        }
        bot.UpdateSteering(true);
        EXPECT_EQ(bot.LastDirection(), c.turnsLeft);
        EXPECT_FALSE(bot.Aimed());
        bot.Trails().Dispose();
    }
}

TEST_F(BotCarTest, APassiveBotKeepsItsTargetAnActiveOneReplacesAReachedTarget)
{
    BotCar& bot = MakeBot({0, FieldHeight(), -10});
    bot.SetTargetSpawnFieldPercent(1.0f);
    const Engine::Vec3 centre = bot.Target();
    // Standing exactly on the target counts as having reached it, so the flag passed to
    // UpdateSteering is the one thing that differs below.
    Place(bot, centre);
    for (int i = 0; i < 10; ++i)
    {
        bot.UpdateSteering(false);
    }
    EXPECT_EQ(bot.Target(), centre);
    bot.UpdateSteering(true);
    EXPECT_NE(bot.Target(), centre);
}

struct JumpCase
{
    // The two heights over a hole, 0.45 and 0.6, bracket the trigger height; moving the trigger
    // outside that range breaks one of the cases.
    const char* name;
    float height; ///< above the field height
    bool floor;
    bool jumps;
};

TEST_F(BotCarTest, ABotAsksToJumpOnlyWhenLowAndNothingIsUnderIt)
{
    const JumpCase cases[] = {
        {"on a tile", 0.0f, true, false},
        {"over a hole", 0.0f, false, true},
        {"just below the trigger height over a hole", 0.45f, false, true},
        {"above the trigger height over a hole", 0.6f, false, false},
    };
    const float x0 = -30.0f;
    float x = x0;
    for (const JumpCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cases stand 10 units apart, so the tile laid for the first one is not under the bots
        // that must find a hole.
        x += 10.0f;
        if (c.floor)
        {
            AddBox("Tile", Layer("hexagon"), {x, FieldHeight() - 0.5f, 0}, {3, 1, 3});
        }
        BotCar& bot = MakeBot({x, FieldHeight(), -10});
        Place(bot, {x, FieldHeight() + c.height, 0});
        Frames(1);
        EXPECT_EQ(bot.NeedToJump(), c.jumps);
    }
}

struct RefusedJumpCase
{
    const char* name;
    bool jumpWaiting; ///< a jump was asked already and is still waiting for the car's step
    bool asks;
};

TEST_F(BotCarTest, ABotOverAHoleAsksOnlyForAJumpTheMovementWouldTake)
{
    const RefusedJumpCase cases[] = {
        {"the movement is ready", false, true},
        {"a jump is already waiting", true, false},
    };
    float x = 40.0f;
    for (const RefusedJumpCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        x += 10.0f;
        BotCar& bot = MakeBot({x, FieldHeight(), -10});
        Place(bot, {x, FieldHeight(), 0});
        // Past the shortest interval between jumps, counted from the start.
        while (bot.GetTime().TimeSinceStart() <= Game().CarsConfig().MinJumpInterval())
        {
            Frames(1);
        }
        // Holds in both cases, so the difference in the result comes from the movement's answer
        // alone.
        ASSERT_TRUE(bot.NeedToJump()) << "nothing is under the bot";
        if (c.jumpWaiting)
        {
            // No frame runs after this, so the jump is still waiting when the bot steers.
            bot.Movement().Jump(static_cast<float>(bot.GetTime().TimeSinceStart()));
        }
        const float now = static_cast<float>(bot.GetTime().TimeSinceStart());
        EXPECT_EQ(bot.Movement().WouldTakeJump(now), !c.jumpWaiting);
        // Clears what earlier frames may have left, so a request found afterwards was written by
        // this one steering call.
        bot.Controls() = CarControls{};
        bot.UpdateSteering(true);
        EXPECT_EQ(bot.Controls().jumpAskedAt.has_value(), c.asks);
        bot.Trails().Dispose();
    }
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
