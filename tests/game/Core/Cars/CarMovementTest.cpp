// The car's force model, jump, steering and contact rules in a real physics world.

#include "CarsFixture.h"

#include "engine/physics/Collision.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Core/Cars/CarTrampolineController.h"
#include "game/Core/Cars/GlovesAura.h"

#include <cmath>

namespace Tarvik::Core::Cars::Testing
{
namespace
{

// Checks how a car moves and reacts: the forward push and side drag, jumps, charging on tiles,
// falling out, steering, and the push from another car. Expected values are worked out from the
// loaded config and this mass, so tuning the config does not break them. The floating car keeps
// its height unless something pushes it, so its velocity after a step shows the forces alone; the
// fall-out tests use the real prefab, which drops. Steering and car contacts are called directly
// and read at once, while the other tests advance the physics with Frames.
constexpr float MASS = 2.0f; ///< the floating car's mass

class CarMovementTest : public CarsTest
{
protected:
    // With driftSlowdown at 10, each unit of sideways speed takes 10 off the forward force.
    void SetUp() override { Load({{"CarsConfig", {{"driftSlowdown", 10.0}}}}); }

    /// A floating car, started, after the scene has run long enough for a first jump.
    Car& StartedCar(const Engine::Vec3& position = Engine::Vec3(0, 5, 0))
    {
        // The wait comes before the car exists, so it does not disturb the position or velocity
        // the test starts from.
        Frames(50);
        Car& car = MakeCar("FloatingCar", position);
        car.StartMotion();
        return car;
    }
};

struct ForceCase
{
    const char* name;
    Engine::Vec3 velocity;
    Engine::Vec3
        expectedChange; ///< per unit of (force x dt / mass) along z and (side drag x dt / mass) along x
};

TEST_F(CarMovementTest, ForceModelPushesBelowTheCapOnlyAndDragsSideways)
{
    // Speed gained in one step, force x time / mass. With a step of 0.02 s and a mass of 2, a
    // force of 100 would add 1 unit per second.
    const float push = Cars().Force() * DT / MASS;
    const float drag = Cars().SideDrag() * DT / MASS;
    const float cap = Cars().MAXVelocity();
    // The sideways speed at which no grip is left. For a force of 100 it would be 100 / 10 = 10,
    // and sliding by 1 would leave a grip of 0.9.
    const float threshold = Cars().Force() / Cars().DriftSlowdown();
    // Sliding by 1 takes 1 x driftSlowdown / force of the grip away.
    const float partialGrip = 1.0f - Cars().DriftSlowdown() / Cars().Force();
    // The cap itself already counts as too fast, so a car exactly at it gets no push. The last
    // case is far below the cap in forward speed and still gets none, because its slide has used
    // up the grip.
    const ForceCase cases[] = {
        {"below the cap: full force", {0, 0, 1}, {0, 0, push}},
        {"exactly at the cap: nothing", {0, 0, cap}, {0, 0, 0}},
        {"above the cap: nothing", {0, 0, cap + 1}, {0, 0, 0}},
        {"sliding a little: less grip and side drag", {1, 0, 1}, {-drag, 0, partialGrip * push}},
        {"sliding at the grip limit: side drag only", {threshold, 0, 0}, {-threshold * drag, 0, 0}},
    };
    for (const ForceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Car& car = StartedCar();
        car.RigidBody().SetVelocity(c.velocity);
        Frames(1);
        // Taken over exactly one step, as push and drag are amounts per step.
        const Engine::Vec3 change = car.RigidBody().Velocity() - c.velocity;
        EXPECT_NEAR(change.x, c.expectedChange.x, 1e-4f);
        EXPECT_NEAR(change.y, 0.0f, 1e-4f);
        EXPECT_NEAR(change.z, c.expectedChange.z, 1e-4f);
        car.Trails().Dispose();
    }
}

TEST_F(CarMovementTest, TwoJumpRequestsInOneStepGiveOneJump)
{
    Car& car = StartedCar();
    car.Movement().Jump();
    car.Movement().Jump();
    Frames(1);
    // A jump is an impulse, so the speed is force / mass without the time step. Two jumps would
    // show as twice this value.
    const float jumpSpeed = Cars().JumpForce().y / MASS;
    EXPECT_NEAR(car.RigidBody().Velocity().y, jumpSpeed, 1e-4f);
    // A second request kept for the next step would fire here and raise the speed again.
    Frames(1);
    EXPECT_NEAR(car.RigidBody().Velocity().y, jumpSpeed, 1e-4f);
    EXPECT_EQ(CountShown(Cars().JumpEffect()), 1);
}

TEST_F(CarMovementTest, AJumpSoonerThanTheIntervalIsDroppedNotDelayed)
{
    Car& car = StartedCar();
    car.Movement().Jump();
    Frames(2);
    car.Movement().Jump();
    // Runs past the whole interval, with 5 extra frames to cover the fraction lost in the cast. A
    // request that was only delayed would fire in this time and add a second impulse.
    Frames(static_cast<int>(Cars().MinJumpInterval() / DT) + 5);
    EXPECT_NEAR(car.RigidBody().Velocity().y, Cars().JumpForce().y / MASS, 1e-4f);
    EXPECT_EQ(CountShown(Cars().JumpEffect()), 1);
}

TEST_F(CarMovementTest, ChargeNeedsATileAndAChargedCarDoesNotJump)
{
    // Placed 20 units to the side, clear of the tile that is added at the origin below.
    Car& floating = StartedCar(Engine::Vec3(20, 5, 0));
    Frames(1);
    floating.Movement().Charge();
    EXPECT_FALSE(floating.Movement().IsCharged());

    AddBox("Tile", Layer("hexagon"), {0, 0.5f, 0}, {4, 1, 4});
    Car& onTile = StartedCar(Engine::Vec3(0, 1, 0));
    // The contact with the tile is counted during a physics step, so Charge would find no tile
    // without this frame.
    Frames(1);
    ASSERT_EQ(onTile.Movement().ContiguousHexagonsCount(), 1);
    onTile.Movement().Charge();
    EXPECT_TRUE(onTile.Movement().IsCharged());
    onTile.Movement().Jump();
    Frames(1);
    EXPECT_EQ(CountShown(Cars().JumpEffect()), 0);
}

TEST_F(CarMovementTest, AChargedCarLandingOnATileMakesOneShockWave)
{
    AddBox("Tile", Layer("hexagon"), {0, 0.5f, 0}, {4, 1, 4});
    Car& car = StartedCar(Engine::Vec3(0, 1, 0));
    int touched = 0;
    // Adds 1 for the named tile and 0 for anything else.
    car.Events().CarTouchedHexagon.Add([&](Engine::SceneObject& tile) { touched += tile.Name() == "Tile"; });
    Frames(1);
    // Must follow the first contact, because charging needs a tile under the car. The charge then
    // lasts through the air until the next landing.
    car.Movement().Charge();
    // Moves the car straight to a height and runs one step, so that contacts are gained or lost
    // there. At 1 it rests on the top face of the tile, at 5 it is clear of it.
    const auto hop = [&](float height)
    {
        car.GetTransform().SetPosition(Engine::Vec3(0, height, 0));
        Frames(1);
    };
    hop(5);
    EXPECT_TRUE(car.Movement().PlayerInAir());
    hop(1);
    EXPECT_FALSE(car.Movement().IsCharged());
    EXPECT_EQ(CountShown(Game().GameFieldConfig().Trampolines().ShockWavePrefab()), 1);
    // The same hop without a charge must add no second wave.
    hop(5);
    hop(1);
    EXPECT_EQ(CountShown(Game().GameFieldConfig().Trampolines().ShockWavePrefab()), 1);
    // The contact at the start and the two landings; the event does not depend on the charge.
    EXPECT_EQ(touched, 3);
}

TEST_F(CarMovementTest, EveryGroundTouchRaisesFallOut)
{
    AddBox("Ground", Layer("ground"), {0, -0.5f, 0}, {40, 1, 40});
    Car& car = MakeCar(Cars().CarPrefab(), {0, 2, 0});
    int fallOuts = 0;
    car.Events().CarFallOut.Add([&](Car& fallen) { fallOuts += &fallen == &car; });
    car.StartMotion();
    Frames(50);
    EXPECT_EQ(fallOuts, 1);
    car.GetTransform().SetPosition(Engine::Vec3(0, 2, 0));
    // Setting the position leaves the velocity as it was, so it is cleared to make the second drop
    // start from rest like the first.
    car.RigidBody().SetVelocity(Engine::Vec3(0));
    Frames(50);
    EXPECT_EQ(fallOuts, 2);
    EXPECT_GE(CountShown(Cars().FallOutEffect()), 1);
}

struct MissedGroundCase
{
    const char* name;
    Engine::Vec3 velocity; ///< given at the start, world units per second
};

TEST_F(CarMovementTest, ACarThatMissesTheGroundFallsOutOnceWellBelowTheTiles)
{
    // World height under which a car counts as fallen out even though it touched nothing; no
    // ground is added in this test.
    const float limit = Game().GameFieldConfig().FieldHeight() - CarMovement::FALL_OUT_DEPTH;
    const MissedGroundCase cases[] = {
        {"dropped where there is no ground", {0, 0, 0}},
        {"thrown far sideways", {0, 0, 80}},
        {"thrown up first", {10, 30, 0}},
    };
    for (const MissedGroundCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Car& car = MakeCar(Cars().CarPrefab(), {0, 2, 0});
        int fallOuts = 0;
        car.Events().CarFallOut.Add([&](Car& fallen) { fallOuts += &fallen == &car; });
        car.StartMotion();
        car.RigidBody().SetVelocity(c.velocity);
        // Twenty seconds of flight: the car's step finds it below the limit (where the last step left it)
        // and puts it out then, only once.
        bool wasBelow = false;
        for (int step = 0; step < 1000; ++step)
        {
            Frames(1);
            // Compared before wasBelow is updated, because the car judges the position left by the
            // step before. If step 40 takes it under the limit, the event is still absent at step
            // 40 and due at step 41. From then on the count must stay at 1.
            EXPECT_EQ(fallOuts, wasBelow ? 1 : 0) << "step " << step;
            wasBelow = wasBelow || car.RigidBody().Position().y < limit;
        }
        EXPECT_TRUE(wasBelow);
        EXPECT_EQ(fallOuts, 1);
        car.Trails().Dispose();
    }
}

TEST_F(CarMovementTest, SteeringTurnsByTheTurnRatePerCallAndStopTurnOnlyDecaysIt)
{
    Car& car = MakeCar("FloatingCar", {0, 5, 0});
    car.Turn(1);
    EXPECT_FLOAT_EQ(car.Movement().YawSpeed(), 0.0f) << "no steering before the race";
    car.StartMotion();

    const float yaw = Cars().Yaw();
    float rate = 0.0f;
    float heading = 0.0f;
    // Each call moves the rate a fixed share of the way to its target and then turns the car by
    // the new rate, with no time step involved. For a yaw of 4 and a share of 0.5 the rates would
    // be 2, 3 and -0.5, and the headings 2, 5 and 4.5.
    for (float direction : {1.0f, 1.0f, -1.0f})
    {
        car.Turn(direction);
        rate = rate + (yaw * direction - rate) * Cars().YawAcceleration();
        heading += rate;
        EXPECT_NEAR(car.Movement().YawSpeed(), rate, 1e-5f);
        EXPECT_NEAR(car.GetTransform().EulerAngles().y, heading, 1e-3f);
    }
    car.Movement().StopTurn();
    // Only the rate shrinks; the heading has to stay where the last Turn left it.
    EXPECT_NEAR(car.Movement().YawSpeed(), rate * (1.0f - Cars().YawDeceleration()), 1e-5f);
    EXPECT_NEAR(car.GetTransform().EulerAngles().y, heading, 1e-3f);
    EXPECT_EQ(haptics.LightCount(), 1) << "the first hard steer vibrates at once";
}

// Who wears gloves and which push the receiver should get. At most one of the two push flags is
// set, and neither means that the car keeps its velocity.
struct ContactCase
{
    const char* name;
    bool receiverHasGloves;
    bool otherHasGloves;
    bool pushedByGloves;
    bool pushedPlainly;
};

TEST_F(CarMovementTest, CarContactsPushByTheGlovesRules)
{
    const auto& gloves = dynamic_cast<const Configuration::GlovesConfig&>(*Gloves().PickUpConfig());
    // Has an upward part on purpose, about (0.54, 0.45, -0.72) once normalized, to show that the
    // vertical push never comes from the normal.
    const Engine::Vec3 normal = glm::normalize(Engine::Vec3(0.6f, 0.5f, -0.8f));
    const ContactCase cases[] = {
        {"neither has gloves: the collision force", false, false, false, true},
        {"the other has gloves: its punch", false, true, true, false},
        {"only the receiver has gloves: no push", true, false, false, false},
        {"both have gloves: the other's punch", true, true, true, false},
    };
    Frames(1);
    for (const ContactCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Car& receiver = MakeCar("FloatingCar", {0, 5, 0});
        Car& other = MakeCar("FloatingCar", {0, 5, 3}, false);
        receiver.StartMotion();
        other.StartMotion();
        if (c.receiverHasGloves)
        {
            receiver.BoostersHandler().GetSomePickUp(Gloves());
        }
        if (c.otherHasGloves)
        {
            other.BoostersHandler().GetSomePickUp(Gloves());
        }
        // Read after the gloves are handed out, so only the contact itself is measured.
        const int heavyBefore = haptics.HeavyCount();
        // Built by hand and raised directly, so the result does not depend on how the physics
        // would resolve a real hit.
        Engine::Collision collision{
            &other.RigidbodyCollider(), &other.RigidBody(), {{Engine::Vec3(0), normal, 0}}};
        receiver.CollisionEnter.Raise(collision);

        Engine::Vec3 impulse(0);
        if (c.pushedByGloves)
        {
            const float f = gloves.ForwardPunchForce();
            // The upward setting is a factor on the forward force, not a force of its own: with 10
            // forward and 0.5 up, the lift would be 5.
            impulse = {normal.x * f, gloves.UpPunchForce() * f, normal.z * f};
        }
        if (c.pushedPlainly)
        {
            impulse = {normal.x * Cars().CollisionForce(), 0, normal.z * Cars().CollisionForce()};
        }
        // Read with no frame in between: the car was at rest, so its velocity is the impulse
        // divided by the mass, free of motor force or drag.
        const Engine::Vec3 v = receiver.RigidBody().Velocity();
        EXPECT_NEAR(v.x, impulse.x / MASS, 1e-4f);
        EXPECT_NEAR(v.y, impulse.y / MASS, 1e-4f);
        EXPECT_NEAR(v.z, impulse.z / MASS, 1e-4f);
        EXPECT_EQ(haptics.HeavyCount(), heavyBefore + 1) << "the player's car feels every car hit";
        receiver.Trails().Dispose();
        other.Trails().Dispose();
        Frames(1);
    }
}

TEST_F(CarMovementTest, TimedGlovesRunOutAndTheirPunchGoesWithThem)
{
    Car& car = StartedCar();
    car.BoostersHandler().GetSomePickUp(Gloves(Bonuses::BoosterType::Limited, 1));
    ASSERT_TRUE(car.BoostersHandler().HasGloves());
    const auto& gloves = dynamic_cast<const Configuration::GlovesConfig&>(*Gloves().PickUpConfig());
    EXPECT_EQ(car.BoostersHandler().Aura()->AurasContainer()->GetTransform().ChildCount(),
              gloves.GlovesCount());
    EXPECT_GT(car.BoostersHandler().GlovesForwardPunchForce(), 0.0f);
    // 55 frames are 1.1 s, just past the one second granted.
    Frames(55);
    EXPECT_FALSE(car.BoostersHandler().HasGloves());
    // Exactly zero, as the punch force must not outlive the gloves that gave it.
    EXPECT_EQ(car.BoostersHandler().GlovesForwardPunchForce(), 0.0f);
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
