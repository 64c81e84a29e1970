// Steering that answers, on the real physics at the shipped car's speed: a held full lock builds up within a
// tenth of a second, reverses within a few steps, and turns the car around in about a second.

#include "engine/physics/RigidBody.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Flow/MatchFixture.h"
#include "support/CaseName.h"

#include <cmath>

namespace Tarvik::Core::Testing
{
namespace
{

using Engine::Vec3;

/// A wide solid field (its tiles colour too slowly to sink), no bots, the player's car at the shipped speed.
class UTurnTest : public MatchTest
{
protected:
    void SetUp() override
    {
        const auto shipped = Configuration::LoadGameConfig(ShippedDataFolder() / "config");
        StartMatch({{"CarsConfig",
                     {{"maxVelocity", shipped->CarsConfig().MAXVelocity()},
                      {"yaw", shipped->CarsConfig().Yaw()},
                      {"yawAcceleration", shipped->CarsConfig().YawAcceleration()},
                      {"yawDeceleration", shipped->CarsConfig().YawDeceleration()}}},
                    {"GameFieldConfig", {{"fieldSize", 30}}},
                    {"BotsConfig", {{"botsCount", 0}}}});
        // Straight ahead up to the top speed.
        Frames(static_cast<int>(1.5f / DT));
    }
    Cars::Car& Player() const { return *game->CarsManager().PlayerCar(); }
    static Vec3 Flat(const Vec3& v) { return Engine::Math::SafeNormalize(Vec3(v.x, 0, v.z)); }
    /// One physics step with the stick held at direction.
    void Steer(float direction)
    {
        game->TurnPlayerCar(direction);
        Frames(1);
    }
};

struct TurnCase
{
    const char* name;
    float direction; ///< the held stick, -1 (left) or 1 (right)
};

class UTurnCases : public UTurnTest, public ::testing::WithParamInterface<TurnCase>
{
};

TEST_P(UTurnCases, AHeldLockTurnsTheCarAroundInAboutASecond)
{
    const float direction = GetParam().direction;
    const Vec3 heading = Flat(Player().GetTransform().Forward());
    const Vec3 travel = Flat(Player().RigidBody().Velocity());
    ASSERT_GT(glm::dot(heading, travel), 0.99f) << "driving straight";
    ASSERT_GT(glm::length(Player().RigidBody().Velocity()), 0.95f * config->CarsConfig().MAXVelocity());

    float headingTurned = -1;
    float travelTurned = -1;
    for (int step = 1; step <= static_cast<int>(2.0f / DT) && travelTurned < 0; ++step)
    {
        Steer(direction);
        const float t = static_cast<float>(step) * DT;
        if (headingTurned < 0 && glm::dot(Flat(Player().GetTransform().Forward()), heading) < -0.99f)
        {
            headingTurned = t;
        }
        if (travelTurned < 0 && glm::dot(Flat(Player().RigidBody().Velocity()), travel) < -0.95f)
        {
            travelTurned = t;
        }
        if (step == 5)
        {
            EXPECT_GT(direction * Player().Movement().YawSpeed(), 0.8f * config->CarsConfig().Yaw())
                << "the turn has built up within a tenth of a second";
        }
    }
    ASSERT_GT(headingTurned, 0) << "the car faces back the way it came";
    ASSERT_GT(travelTurned, 0) << "the car drives back the way it came";
    EXPECT_LE(headingTurned, 1.0f) << "seconds until the car faces back";
    EXPECT_LE(travelTurned, 1.15f) << "seconds until the car drives back";
    EXPECT_GE(headingTurned, 0.6f) << "not a spin on the spot";

    // Flicking the stick to the other side reverses the turn within a few steps.
    int steps = 0;
    while (direction * Player().Movement().YawSpeed() > -0.8f * config->CarsConfig().Yaw() && steps < 50)
    {
        Steer(-direction);
        ++steps;
    }
    EXPECT_LE(static_cast<float>(steps) * DT, 0.15f) << "seconds from one full lock to the other";
}

INSTANTIATE_TEST_SUITE_P(BothWays, UTurnCases,
                         ::testing::Values(TurnCase{"right", 1.0f}, TurnCase{"left", -1.0f}),
                         TestSupport::CaseName{});

} // namespace
} // namespace Tarvik::Core::Testing
