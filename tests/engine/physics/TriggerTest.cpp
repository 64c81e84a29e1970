// Trigger volumes: real shape overlap, enter/exit bookkeeping, leaving the world, live resizing.

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace PhysicsTest;

TEST(TriggerTest, CapsuleSweptThroughRowOfTilesMatchesFlatSideDistance)
{
    PhysicsWorld world;
    std::vector<ColliderId> tiles;
    for (int j = -2; j <= 2; ++j)
    {
        tiles.push_back(AddTile(world, glm::vec3(j * TILE_PITCH, 0, 0)));
    }
    // A capsule along z at mid-height: its nearest tile feature is always a flat side, so it
    // overlaps tile j exactly while |x - x_j| <= pitch / 2 + radius.
    const float radius = 0.3f;
    const BodyId sweeper = AddBody(world, glm::vec3(-5.5f, 0, 0), BodyType::Kinematic);
    const ColliderId trigger = Attach(world, sweeper, ShapeDesc::Capsule(radius, 1.2f, 2), true);

    std::set<std::uint32_t> inside;
    int checkedSteps = 0;
    for (float x = -5.5f; x <= 5.5f; x += 0.05f)
    {
        world.MoveKinematic(sweeper, glm::vec3(x, 0, 0), glm::quat(1, 0, 0, 0));
        world.Step(DT);
        for (const TriggerEvent& e : world.Triggers())
        {
            ASSERT_EQ(e.trigger, trigger);
            ASSERT_EQ(inside.count(e.other.index), e.enter ? 0u : 1u) << "enter/exit out of order";
            e.enter ? (void)inside.insert(e.other.index) : (void)inside.erase(e.other.index);
        }
        bool nearBoundary = false;
        std::set<std::uint32_t> expected;
        for (std::size_t j = 0; j < tiles.size(); ++j)
        {
            const float gap =
                std::abs(x - (static_cast<float>(j) - 2.0f) * TILE_PITCH) - (TILE_PITCH / 2 + radius);
            nearBoundary = nearBoundary || std::abs(gap) < 1e-3f;
            if (gap <= 0.0f)
            {
                expected.insert(tiles[j].index);
            }
        }
        if (!nearBoundary)
        {
            ++checkedSteps;
            EXPECT_EQ(inside, expected) << "at x = " << x;
        }
    }
    EXPECT_GT(checkedSteps, 200);
    EXPECT_TRUE(inside.empty());
}

TEST(TriggerTest, OverlappingOnlyTheBoundingBoxCornerGivesNoEnter)
{
    PhysicsWorld world;
    const ColliderId tile = AddTile(world, glm::vec3(0));
    // Inside the tile's bounding box near its (x, z) corner, 0.36 m from the slanted side.
    const ColliderId probe = AddStatic(world, ShapeDesc::Capsule(0.15f, 1.0f, 1),
                                       glm::vec3(TILE_PITCH / 2 - 0.05f, 0, 0.95f), 0, true);
    TriggerLog log;
    StepN(world, 1);
    log.Step(world);
    EXPECT_TRUE(log.events.empty());

    // Moved to 0.1 m outside the middle of that slanted side, it does overlap.
    const glm::vec3 sideMiddle(TILE_PITCH / 4, 0, 0.75f);
    const glm::vec3 outward(0.5f, 0, std::sqrt(3.0f) / 2);
    world.SetColliderPose(probe, sideMiddle + outward * 0.1f, glm::quat(1, 0, 0, 0));
    log.Step(world);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].trigger, probe);
    EXPECT_EQ(log.events[0].other, tile);
    EXPECT_TRUE(log.events[0].enter);
}

namespace
{

enum class Leave
{
    DisableCollider,
    DestroyCollider,
    DisableBody,
    DestroyBody
};

const char* NameOf(Leave leave)
{
    switch (leave)
    {
    case Leave::DisableCollider:
        return "disable_collider";
    case Leave::DestroyCollider:
        return "destroy_collider";
    case Leave::DisableBody:
        return "disable_body";
    case Leave::DestroyBody:
        return "destroy_body";
    }
    return "?";
}

void PrintTo(Leave leave, std::ostream* os)
{
    *os << NameOf(leave);
}

class LeaveWorldTest : public ::testing::TestWithParam<Leave>
{
};

} // namespace

// A car's trigger overlaps a pickup's trigger and a tile; the car leaves the world.
TEST_P(LeaveWorldTest, PartnerGetsExitAndLeaverGetsNothing)
{
    PhysicsWorld world;
    AddTile(world, glm::vec3(0));
    const ColliderId pickup = AddStatic(world, ShapeDesc::Sphere(0.4f), glm::vec3(0, 0.6f, 0), 0, true);
    const BodyId car = AddBody(world, glm::vec3(0, 0.55f, 0), BodyType::Kinematic);
    const ColliderId carSolid = Attach(world, car, ShapeDesc::Capsule(0.3f, 1.2f, 2));
    const ColliderId carTrigger = Attach(world, car, ShapeDesc::Capsule(0.35f, 1.3f, 2), true);

    TriggerLog log;
    log.Step(world);
    EXPECT_EQ(log.Count(carTrigger, true), 2); // tile and pickup
    EXPECT_EQ(log.Count(pickup, true), 3);     // tile, car solid and car trigger

    log.events.clear();
    switch (GetParam())
    {
    case Leave::DisableCollider:
        world.SetColliderEnabled(carTrigger, false);
        break;
    case Leave::DestroyCollider:
        world.DestroyCollider(carTrigger);
        break;
    case Leave::DisableBody:
        world.SetBodyEnabled(car, false);
        break;
    case Leave::DestroyBody:
        world.DestroyBody(car);
        break;
    }
    log.Step(world);
    log.Step(world);

    const bool wholeCar = GetParam() == Leave::DisableBody || GetParam() == Leave::DestroyBody;
    EXPECT_EQ(log.Count(carTrigger, true) + log.Count(carTrigger, false), 0) << "the leaver hears nothing";
    std::vector<ColliderId> pickupLost;
    for (const TriggerEvent& e : log.events)
    {
        EXPECT_EQ(e.trigger, pickup);
        EXPECT_FALSE(e.enter);
        pickupLost.push_back(e.other);
    }
    const std::vector<ColliderId> expected =
        wholeCar ? std::vector<ColliderId>{carSolid, carTrigger} : std::vector<ColliderId>{carTrigger};
    EXPECT_EQ(pickupLost, expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveWorldTest,
                         ::testing::Values(Leave::DisableCollider, Leave::DestroyCollider, Leave::DisableBody,
                                           Leave::DestroyBody),
                         [](const ::testing::TestParamInfo<Leave>& info)
                         { return std::string(NameOf(info.param)); });

TEST(TriggerTest, ReenabledTileIsEnteredAgain)
{
    PhysicsWorld world;
    const ColliderId tile = AddTile(world, glm::vec3(0));
    const ColliderId probe = AddStatic(world, ShapeDesc::Sphere(0.3f), glm::vec3(0, 0.4f, 0), 0, true);
    TriggerLog log;
    log.Step(world);
    world.SetColliderEnabled(tile, false);
    log.Step(world);
    world.SetColliderEnabled(tile, true);
    log.Step(world);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_TRUE(log.events[0].enter);
    EXPECT_FALSE(log.events[1].enter);
    EXPECT_TRUE(log.events[2].enter);
    EXPECT_EQ(log.Count(probe, true) - log.Count(probe, false), 1);
}

TEST(TriggerTest, CapsuleRadiusChangeTakesEffectOnNextStep)
{
    PhysicsWorld world;
    const ColliderId block = AddStatic(world, ShapeDesc::Box(glm::vec3(0.5f)), glm::vec3(0));
    const ColliderId wave =
        AddStatic(world, ShapeDesc::Capsule(0.3f, 1.0f, 1), glm::vec3(1.0f, 0, 0), 0, true);
    TriggerLog log;
    log.Step(world);
    EXPECT_TRUE(log.events.empty());

    world.SetCapsuleRadius(wave, 0.6f);
    log.Step(world);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(log.events[0].enter);
    EXPECT_EQ(log.events[0].other, block);

    world.SetCapsuleRadius(wave, 0.3f);
    log.Step(world);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_FALSE(log.events[1].enter);
}

namespace
{

enum class Move
{
    TeleportBody,
    MoveKinematicBody,
    MoveStaticTile,
    TurnBody
};

struct MoveCase
{
    const char* name;
    Move move;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class RememberedGapTest : public ::testing::TestWithParam<MoveCase>
{
};

} // namespace

// Pairs found apart are skipped until they may have closed the gap; every way of moving things
// must still be seen on the very next step.
TEST_P(RememberedGapTest, OneMoveIntoOverlapIsSeenOnTheNextStep)
{
    PhysicsWorld world;
    const ColliderId tile = AddTile(world, glm::vec3(0));
    const bool kinematic = GetParam().move != Move::TeleportBody;
    const BodyId body =
        AddBody(world, glm::vec3(0, 3, 0), kinematic ? BodyType::Kinematic : BodyType::Dynamic, 1.0f, false);
    // A long bar lying along x, 1.2 m above the tile: turned upright about z it reaches into it.
    const ColliderId probe = Attach(world, body, ShapeDesc::Capsule(0.1f, 4.0f, 0), true);
    if (GetParam().move == Move::TurnBody)
    {
        world.SetBodyPose(body, glm::vec3(0, 1.7f, 0), glm::quat(1, 0, 0, 0));
    }
    TriggerLog log;
    for (int i = 0; i < 5; ++i)
    {
        log.Step(world);
    }
    ASSERT_TRUE(log.events.empty());

    switch (GetParam().move)
    {
    case Move::TeleportBody:
        world.SetBodyPose(body, glm::vec3(0, 0.3f, 0), glm::quat(1, 0, 0, 0));
        break;
    case Move::MoveKinematicBody:
        world.MoveKinematic(body, glm::vec3(0, 0.3f, 0), glm::quat(1, 0, 0, 0));
        break;
    case Move::MoveStaticTile:
        world.SetColliderPose(tile, glm::vec3(0, 2.7f, 0), TileTurn());
        break;
    case Move::TurnBody:
        world.MoveKinematic(body, glm::vec3(0, 1.7f, 0),
                            glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
        break;
    }
    log.Step(world);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].trigger, probe);
    EXPECT_EQ(log.events[0].other, tile);
    EXPECT_TRUE(log.events[0].enter);
}

INSTANTIATE_TEST_SUITE_P(Moves, RememberedGapTest,
                         ::testing::Values(MoveCase{"teleport_body", Move::TeleportBody},
                                           MoveCase{"move_kinematic", Move::MoveKinematicBody},
                                           MoveCase{"move_static_tile", Move::MoveStaticTile},
                                           MoveCase{"turn_body", Move::TurnBody}),
                         [](const ::testing::TestParamInfo<MoveCase>& info)
                         { return std::string(info.param.name); });

// The solver pushes a body out of a deep overlap farther than its velocity says; a trigger that
// the push carries it into must still hear of it, though the pair was found apart before.
TEST(TriggerTest, BodyPushedOutOfATileByTheSolverIsSeenByATriggerBeside)
{
    PhysicsWorld world;
    AddTile(world, glm::vec3(0)); // top at 0.3
    const BodyId ball = AddBody(world, glm::vec3(0, 0.05f, 0), BodyType::Dynamic, 1.0f, false);
    const ColliderId solid = Attach(world, ball, ShapeDesc::Sphere(0.5f));
    // Up and to the side: the bounds overlap from the start, the spheres 0.27 m apart until the ball
    // has risen about 0.42 m.
    const ColliderId trigger =
        AddStatic(world, ShapeDesc::Sphere(0.5f), glm::vec3(0.6f, 1.0f, 0.6f), 0, true);
    TriggerLog log;
    log.Step(world);
    ASSERT_TRUE(log.events.empty()) << "apart at first";
    for (int i = 0; i < 40; ++i)
    {
        log.Step(world);
    }
    EXPECT_GT(world.BodyPose(ball).position.y, 0.6f) << "the solver lifted the ball";
    ASSERT_EQ(log.Count(trigger, true), 1);
    EXPECT_EQ(log.events[0].other, solid);
}

namespace
{

enum class Change
{
    MoveTile,
    MoveProbe,
    ShrinkProbe,
    ForbidLayers,
    DisableTile,
    MoveProbeBody
};

struct RestCase
{
    const char* name;
    Change leave;
    bool onBody; // the probe rides a kinematic body instead of standing alone
};

void PrintTo(const RestCase& c, std::ostream* os)
{
    *os << c.name;
}

class RememberedOverlapTest : public ::testing::TestWithParam<RestCase>
{
};

} // namespace

// A pickup resting on a tile overlaps it for good and is not tested again while neither moves;
// every way of ending the overlap must still give one exit on the very next step, and nothing after.
TEST_P(RememberedOverlapTest, RestingOverlapEndsOnTheNextStepAfterAnyChange)
{
    PhysicsWorld world;
    const ColliderId tile = AddTile(world, glm::vec3(0));
    // A bar along x whose underside sinks 0.05 m into the tile's top face (y = 0.3).
    const ShapeDesc bar = ShapeDesc::Capsule(0.2f, 1.0f, 0);
    const glm::vec3 rest(0, 0.45f, 0);
    BodyId body;
    ColliderId probe;
    if (GetParam().onBody)
    {
        body = AddBody(world, rest, BodyType::Kinematic, 1.0f, false);
        probe = Attach(world, body, bar, true, 1);
    }
    else
    {
        probe = AddStatic(world, bar, rest, 1, true);
    }
    TriggerLog log;
    for (int i = 0; i < 10; ++i)
    {
        log.Step(world);
    }
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(log.events[0].enter);
    EXPECT_EQ(log.events[0].other, tile);

    // Putting either back where it already is changes nothing.
    world.SetColliderPose(tile, glm::vec3(0), TileTurn());
    if (!GetParam().onBody)
    {
        world.SetColliderPose(probe, rest, glm::quat(1, 0, 0, 0));
    }
    log.Step(world);
    ASSERT_EQ(log.events.size(), 1u);

    log.events.clear();
    switch (GetParam().leave)
    {
    case Change::MoveTile:
        world.SetColliderPose(tile, glm::vec3(0, -0.2f, 0), TileTurn());
        break;
    case Change::MoveProbe:
        world.SetColliderPose(probe, rest + glm::vec3(0, 0.2f, 0), glm::quat(1, 0, 0, 0));
        break;
    case Change::ShrinkProbe:
        world.SetCapsuleRadius(probe, 0.1f);
        break;
    case Change::ForbidLayers:
        world.SetLayerCollision(0, 1, false);
        break;
    case Change::DisableTile:
        world.SetColliderEnabled(tile, false);
        break;
    case Change::MoveProbeBody:
        world.MoveKinematic(body, rest + glm::vec3(0, 0.2f, 0), glm::quat(1, 0, 0, 0));
        break;
    }
    log.Step(world);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].trigger, probe);
    EXPECT_EQ(log.events[0].other, tile);
    EXPECT_FALSE(log.events[0].enter);
    for (int i = 0; i < 5; ++i)
    {
        log.Step(world);
    }
    EXPECT_EQ(log.events.size(), 1u) << "nothing is repeated from before the change";
}

INSTANTIATE_TEST_SUITE_P(Changes, RememberedOverlapTest,
                         ::testing::Values(RestCase{"move_tile", Change::MoveTile, false},
                                           RestCase{"move_probe", Change::MoveProbe, false},
                                           RestCase{"shrink_probe", Change::ShrinkProbe, false},
                                           RestCase{"shrink_probe_on_body", Change::ShrinkProbe, true},
                                           RestCase{"forbid_layers", Change::ForbidLayers, false},
                                           RestCase{"disable_tile", Change::DisableTile, true},
                                           RestCase{"move_probe_body", Change::MoveProbeBody, true}),
                         [](const ::testing::TestParamInfo<RestCase>& info)
                         { return std::string(info.param.name); });

// Two triggers resting on each other record the overlap both ways on every step they stay.
TEST(TriggerTest, RestingTriggersKeepBothOverlapsUntilOneMoves)
{
    PhysicsWorld world;
    const ColliderId a = AddStatic(world, ShapeDesc::Sphere(0.5f), glm::vec3(0), 0, true);
    const ColliderId b = AddStatic(world, ShapeDesc::Sphere(0.5f), glm::vec3(0.8f, 0, 0), 0, true);
    TriggerLog log;
    for (int i = 0; i < 10; ++i)
    {
        log.Step(world);
    }
    EXPECT_EQ(log.Count(a, true), 1);
    EXPECT_EQ(log.Count(b, true), 1);
    EXPECT_EQ(log.events.size(), 2u);
    world.SetColliderPose(b, glm::vec3(1.2f, 0, 0), glm::quat(1, 0, 0, 0));
    log.Step(world);
    log.Step(world);
    EXPECT_EQ(log.Count(a, false), 1);
    EXPECT_EQ(log.Count(b, false), 1);
    EXPECT_EQ(log.events.size(), 4u);
}
