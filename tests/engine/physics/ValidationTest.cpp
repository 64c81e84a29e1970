// Bad input: a clear exception of the documented type, and nothing half-made left behind.

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace PhysicsTest;

namespace
{

// One row of the table below: a call that must throw. The test hands it a live dynamic body and
// the box attached to that body, so a row can aim at real objects or build its own bad description
// and ignore both.
struct BadCall
{
    const char* name;
    bool outOfRange; // std::out_of_range, else std::invalid_argument
    // Runs exactly once per test, inside the EXPECT_THROW that matches outOfRange. A throw of the
    // other type fails the row.
    std::function<void(PhysicsWorld&, BodyId, ColliderId)> call;
};

// Gives a description that is valid as it stands, so a row that spoils one field afterwards is
// refused for that field alone. With the default BodyId the sphere belongs to no body and is a
// static collider.
ColliderDesc Sphere(BodyId body = {})
{
    ColliderDesc desc;
    desc.shape = ShapeDesc::Sphere(0.5f);
    desc.body = body;
    return desc;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadCall. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadCall& c, std::ostream* os)
{
    *os << c.name;
}

class BadCallTest : public ::testing::TestWithParam<BadCall>
{
};

} // namespace

TEST_P(BadCallTest, ThrowsAndLeavesTheWorldAsItWas)
{
    PhysicsWorld world;
    const BodyId body = AddBody(world, glm::vec3(0));
    // The box takes collider index 0 in the fresh world, which is why the sphere created after the
    // bad call is expected at index 1.
    const ColliderId box = Attach(world, body, ShapeDesc::Box(glm::vec3(0.5f)));
    if (GetParam().outOfRange)
    {
        EXPECT_THROW(GetParam().call(world, body, box), std::out_of_range);
    }
    else
    {
        EXPECT_THROW(GetParam().call(world, body, box), std::invalid_argument);
    }
    // A failed creation takes no slot: the next collider still gets the next index.
    EXPECT_EQ(world.CreateCollider(Sphere()).index, 1u);
    // Neither the refused call nor the free sphere may show up on the body: its list still holds
    // the box and nothing else.
    EXPECT_EQ(world.BodyColliders(body), std::vector<ColliderId>{box});
    // A step after the failure walks over whatever the call left in the world. An exception here
    // fails the test.
    world.Step(DT);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BadCallTest,
    ::testing::Values(
        BadCall{"zero_mass", true,
                [](PhysicsWorld& w, BodyId, ColliderId)
                {
                    BodyDesc d;
                    d.mass = 0;
                    w.CreateBody(d);
                }},
        BadCall{"damping_above_one", true,
                [](PhysicsWorld& w, BodyId, ColliderId)
                {
                    BodyDesc d;
                    d.linearDamping = 2;
                    w.CreateBody(d);
                }},
        BadCall{"layer_32", true,
                [](PhysicsWorld& w, BodyId, ColliderId)
                {
                    ColliderDesc d = Sphere();
                    d.layer = 32;
                    w.CreateCollider(d);
                }},
        BadCall{"negative_radius", true,
                [](PhysicsWorld& w, BodyId, ColliderId)
                {
                    ColliderDesc d = Sphere();
                    // The factory has already accepted 0.5 and the field is overwritten directly,
                    // so the refusal has to come from CreateCollider, not from ShapeDesc::Sphere.
                    d.shape.radius = -1;
                    w.CreateCollider(d);
                }},
        BadCall{"flat_hull", false,
                [](PhysicsWorld& w, BodyId, ColliderId)
                {
                    ColliderDesc d;
                    // All four points have y = 0, so they span a square without volume.
                    d.shape = ShapeDesc::ConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
                    w.CreateCollider(d);
                }},
        BadCall{"nan_position", false,
                [](PhysicsWorld& w, BodyId, ColliderId)
                {
                    ColliderDesc d = Sphere();
                    // NaN makes every ordered comparison false, so a test such as x < limit would
                    // let it through. It counts as an invalid argument here, not as out of range.
                    d.position.x = std::nanf("");
                    w.CreateCollider(d);
                }},
        BadCall{"destroyed_body", false,
                [](PhysicsWorld& w, BodyId, ColliderId)
                {
                    // The handle was good once and goes stale before its use, unlike a default
                    // BodyId, which simply means no body.
                    const BodyId gone = w.CreateBody({});
                    w.DestroyBody(gone);
                    w.CreateCollider(Sphere(gone));
                }},
        BadCall{"zero_step", true, [](PhysicsWorld& w, BodyId, ColliderId) { w.Step(0.0f); }},
        BadCall{"capsule_radius_on_box", false,
                [](PhysicsWorld& w, BodyId, ColliderId box) { w.SetCapsuleRadius(box, 1.0f); }},
        BadCall{"move_dynamic_as_kinematic", false,
                [](PhysicsWorld& w, BodyId b, ColliderId) { w.MoveKinematic(b, {}, glm::quat(1, 0, 0, 0)); }},
        BadCall{"pose_of_attached_collider", false,
                [](PhysicsWorld& w, BodyId, ColliderId box)
                { w.SetColliderPose(box, {}, glm::quat(1, 0, 0, 0)); }},
        BadCall{"zero_ray_direction", false,
                [](PhysicsWorld& w, BodyId, ColliderId) { w.Raycast({}, glm::vec3(0), 1.0f); }},
        BadCall{"stale_collider_handle", false,
                [](PhysicsWorld& w, BodyId, ColliderId) {
                    // The world holds a single collider, at index 0, so index 7 names no slot at
                    // all. Even a plain getter has to check its handle.
                    w.ColliderLayer(ColliderId{7, 1});
                }}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

// A static collider moved again and again is still checked on every call, whatever it was given
// before, and a refused pose leaves it where it was.
TEST(PoseCheckTest, BadRotationIsRefusedAfterGoodOnes)
{
    PhysicsWorld world;
    const ColliderId still = world.CreateCollider(Sphere());
    const glm::quat turn = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    // Two accepted calls with the same rotation come first, so a check that skips rotations it has
    // already seen would have something to remember before the bad ones arrive.
    world.SetColliderPose(still, glm::vec3(1, 0, 0), turn);
    world.SetColliderPose(still, glm::vec3(2, 0, 0), turn);
    // A quaternion of length zero cannot be normalised. The position is valid and differs from the
    // last good one, so a half-applied pose would show as x = 3 below.
    EXPECT_THROW(world.SetColliderPose(still, glm::vec3(3, 0, 0), glm::quat(0, 0, 0, 0)),
                 std::invalid_argument);
    // The glm constructor takes w first, so here the NaN sits in w and the other parts are zero.
    EXPECT_THROW(world.SetColliderPose(still, glm::vec3(3, 0, 0), glm::quat(std::nanf(""), 0, 0, 0)),
                 std::invalid_argument);
    const Pose pose = world.ColliderPose(still);
    EXPECT_EQ(pose.position, glm::vec3(2, 0, 0));
    // A quaternion and its negative describe the same turn, so the sign of the dot product is
    // dropped. For unit quaternions a result of 1 means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation, turn)), 1.0f, 1e-6f);
    world.Step(DT);
}

TEST(HandleTest, DestroyedHandlesStayDeadWhenTheirSlotIsReused)
{
    PhysicsWorld world;
    const ColliderId first = world.CreateCollider(Sphere());
    EXPECT_TRUE(world.DestroyCollider(first));
    // Destroying twice is not an error: the second call reports false and must not free the slot
    // again.
    EXPECT_FALSE(world.DestroyCollider(first));
    const ColliderId second = world.CreateCollider(Sphere());
    // Equal indices show that the slot was reused, so the checks below can pass only if a handle
    // carries more than its index.
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(world.IsAlive(first));
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_FALSE(ColliderId{}.IsValid());
    // The hash has to take in the part that differs as well, or an old handle and its successor
    // would collide in every hash map.
    EXPECT_NE(std::hash<ColliderId>{}(first), std::hash<ColliderId>{}(second));
}
