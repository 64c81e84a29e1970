// Bodies: force modes, switching between dynamic and kinematic, kinematic moves, determinism.

#include <cstring>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace PhysicsTest;

namespace
{

// The expected values follow from the test's 2 kg body and 0.02 s step. A force gives value * DT /
// mass, 10 * 0.02 / 2 = 0.1, an impulse value / mass = 5, an acceleration value * DT = 0.2, and a
// velocity change the value itself. Changing the mass or the step means working the table out
// again.
struct ForceCase
{
    const char* name;
    ForceMode mode;
    float value;
    float expectedDeltaV;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ForceCase.
void PrintTo(const ForceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ForceModeTest : public ::testing::TestWithParam<ForceCase>
{
};

} // namespace

TEST_P(ForceModeTest, OneStepChangesVelocityAsNewtonSays)
{
    // Without gravity and with nothing to hit, the added force is all that acts on the body.
    PhysicsWorld world(glm::vec3(0.0f));
    const BodyId body = AddBody(world, glm::vec3(0), BodyType::Dynamic, 2.0f);
    Attach(world, body, ShapeDesc::Sphere(0.5f));

    world.AddForce(body, glm::vec3(GetParam().value, 0, 0), GetParam().mode);
    world.Step(DT);
    EXPECT_NEAR(world.Velocity(body).x, GetParam().expectedDeltaV, 1e-5f);

    // Nothing carries over: continuous forces act for one step only.
    world.Step(DT);
    // A force that was kept would read 0.2 here in the first row instead of 0.1. The equal reading
    // also rules out damping between the steps.
    EXPECT_NEAR(world.Velocity(body).x, GetParam().expectedDeltaV, 1e-5f);
}

// Mass 2 kg, value 10, one 0.02 s step.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 10.0f, 0.1f},
                                           ForceCase{"impulse", ForceMode::Impulse, 10.0f, 5.0f},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 10.0f, 0.2f},
                                           ForceCase{"velocity_change", ForceMode::VelocityChange, 10.0f,
                                                     10.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& info)
                         { return std::string(info.param.name); });

TEST(BodyTypeTest, KinematicBodySwitchedToDynamicFalls)
{
    PhysicsWorld world;
    const BodyId body = AddBody(world, glm::vec3(0, 5, 0), BodyType::Kinematic);
    Attach(world, body, ShapeDesc::Sphere(0.5f));
    StepN(world, 10);
    // Compared exactly, since a kinematic body must not drift by even one bit.
    EXPECT_EQ(world.BodyPose(body).position.y, 5.0f);

    world.SetBodyType(body, BodyType::Dynamic);
    StepN(world, 10);
    // Ten steps from rest fall about 0.2 m, to roughly 4.8.
    EXPECT_LT(world.BodyPose(body).position.y, 4.9f);
    // The speed is that of ten steps of gravity, -1.962 m/s, so the switch adds no velocity and
    // loses no step.
    EXPECT_NEAR(world.Velocity(body).y, -9.81f * 10 * DT, 1e-3f);
}

TEST(BodyTypeTest, DynamicBodySwitchedToKinematicStopsAndHolds)
{
    PhysicsWorld world;
    const BodyId body = AddBody(world, glm::vec3(0, 5, 0));
    Attach(world, body, ShapeDesc::Sphere(0.5f));
    StepN(world, 10);
    // The body must really be falling, at about -1.96 m/s, or the zero velocity below would prove
    // nothing.
    ASSERT_LT(world.Velocity(body).y, -1.0f);

    world.SetBodyType(body, BodyType::Kinematic);
    const Pose held = world.BodyPose(body);
    // Read before any further step, so the switch itself has to clear the velocity.
    EXPECT_EQ(world.Velocity(body), glm::vec3(0.0f));
    StepN(world, 20);
    EXPECT_EQ(world.BodyPose(body).position, held.position);
    EXPECT_EQ(world.Velocity(body), glm::vec3(0.0f));
}

TEST(BodyTypeTest, MoveKinematicGivesVelocityButTeleportDoesNot)
{
    PhysicsWorld world;
    const BodyId body = AddBody(world, glm::vec3(0), BodyType::Kinematic);
    Attach(world, body, ShapeDesc::Sphere(0.5f));

    world.MoveKinematic(body, glm::vec3(0.1f, 0, 0), glm::quat(1, 0, 0, 0));
    world.Step(DT);
    // The move covers 0.1 m in one 0.02 s step, which makes 5 m/s.
    EXPECT_NEAR(world.Velocity(body).x, 5.0f, 1e-4f);

    world.SetBodyPose(body, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    world.Step(DT);
    // Taken as a move, the jump of nearly 10 m would read close to 500 m/s. The 5 m/s of the
    // earlier move must be gone as well.
    EXPECT_EQ(world.Velocity(body), glm::vec3(0.0f));
    EXPECT_EQ(world.BodyPose(body).position, glm::vec3(10, 0, 0));
}

TEST(BodyTypeTest, MovingKinematicBodyPushesDynamicBody)
{
    PhysicsWorld world(glm::vec3(0.0f));
    const BodyId pusher = AddBody(world, glm::vec3(0), BodyType::Kinematic);
    Attach(world, pusher, ShapeDesc::Box(glm::vec3(0.5f)));
    // The box's face is at x = 0.5 and the ball's near side at 0.7, so the pusher first has to
    // close a gap of 0.2.
    const BodyId ball = AddBody(world, glm::vec3(1.2f, 0, 0));
    Attach(world, ball, ShapeDesc::Sphere(0.5f));

    for (int i = 1; i <= 30; ++i)
    {
        world.MoveKinematic(pusher, glm::vec3(0.05f * i, 0, 0), glm::quat(1, 0, 0, 0));
        world.Step(DT);
    }
    // The pusher ends at x = 1.5 with its face at 2.0, so a ball pushed ahead of it ends near 2.5
    // or further. The bound of 1.5 is loose but still well past the start at 1.2.
    EXPECT_GT(world.BodyPose(ball).position.x, 1.5f);
}

namespace
{

// A small arena with cars pushed around; returns every pose and event after 200 steps.
std::vector<float> RunScene()
{
    PhysicsWorld world;
    for (int row = -2; row <= 2; ++row)
    {
        for (int col = -2; col <= 2; ++col)
        {
            // Odd rows shift by half a pitch. The bit test gives 1 for row -1 too, where a
            // remainder would give -1 and shift that row the other way.
            AddTile(world, glm::vec3(col * TILE_PITCH + (row & 1) * TILE_PITCH * 0.5f, -0.3f, row * 1.5f));
        }
    }
    std::vector<BodyId> cars;
    for (int i = 0; i < 4; ++i)
    {
        BodyDesc desc;
        desc.position = glm::vec3(-2.0f + 1.3f * i, 0.6f, 0.2f * i);
        desc.freezeRotation = glm::bvec3(true, false, true);
        cars.push_back(world.CreateBody(desc));
        Attach(world, cars.back(), ShapeDesc::Capsule(0.5f, 1.6f, 2));
        // A slightly larger trigger rides on the same body as the solid hull, so both kinds of
        // event can enter the record.
        Attach(world, cars.back(), ShapeDesc::Capsule(0.55f, 1.7f, 2), true);
    }
    std::vector<float> record;
    for (int step = 0; step < 200; ++step)
    {
        for (std::size_t i = 0; i < cars.size(); ++i)
        {
            // The push depends on the step and the car's index alone, with no clock or random
            // source, so both runs get the same input.
            world.AddForce(cars[i], glm::vec3(std::sin(0.05f * step + i), 0, std::cos(0.03f * step)) * 8.0f);
        }
        world.Step(DT);
        for (const TriggerEvent& e : world.Triggers())
        {
            // Handle indices are recorded in the order the events arrive, so a different order or
            // numbering breaks the match even when the final poses agree.
            record.insert(record.end(), {float(e.trigger.index), float(e.other.index), float(e.enter)});
        }
        for (const ContactEvent& e : world.Contacts())
        {
            record.insert(record.end(), {float(e.self.index), e.points[0].normal.x, e.points[0].point.y});
        }
    }
    for (const BodyId car : cars)
    {
        const Pose pose = world.BodyPose(car);
        record.insert(record.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.w,
                                     pose.rotation.x, pose.rotation.y, pose.rotation.z});
    }
    return record;
}

} // namespace

TEST(DeterminismTest, TwoIdenticalRunsAreBitIdentical)
{
    const std::vector<float> first = RunScene();
    // The second run shares the process with the first, so state that outlives a world and affects
    // the next one would show up as a difference.
    const std::vector<float> second = RunScene();
    // This must stop the test on a mismatch, because memcmp reads the first run's length from both
    // buffers.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}
