// Contacts: one begin per side with normals towards the receiver, and the layer matrix.

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace PhysicsTest;

namespace
{

// The floor's top is at y = 0.5 and the ball of radius 0.5 starts at y = 2, so it falls 1 m, for
// about 0.45 s, and comes to rest with its centre at y = 1.
struct DropScene
{
    PhysicsWorld world;
    ColliderId floor;
    BodyId ballBody;
    ColliderId ball;

    DropScene(int ballLayer, int floorLayer)
    {
        floor = AddStatic(world, ShapeDesc::Box(glm::vec3(5, 0.5f, 5)), glm::vec3(0), floorLayer);
        ballBody = AddBody(world, glm::vec3(0, 2, 0));
        ball = Attach(world, ballBody, ShapeDesc::Sphere(0.5f), false, ballLayer);
    }

    // The world's list describes the latest step alone, so it is gathered after each step; reading
    // it once at the end would miss the landing.
    std::vector<ContactEvent> Run(int steps)
    {
        std::vector<ContactEvent> all;
        for (int i = 0; i < steps; ++i)
        {
            world.Step(DT);
            all.insert(all.end(), world.Contacts().begin(), world.Contacts().end());
        }
        return all;
    }
};

} // namespace

TEST(ContactTest, BallDroppedOnBoxBeginsOncePerSideWithNormalTowardsReceiver)
{
    DropScene scene(0, 0);
    const std::vector<ContactEvent> events = scene.Run(100);
    // One landing gives two events, one with the ball as receiver and one with the floor. A
    // contact that broke and began again within the 100 steps would add more.
    ASSERT_EQ(events.size(), 2u);
    for (const ContactEvent& e : events)
    {
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(e.points.empty());
        const bool ballSide = e.self == scene.ball;
        EXPECT_EQ(e.other, ballSide ? scene.floor : scene.ball);
        for (const ContactPoint& p : e.points)
        {
            // The normal points at self: up for the ball lying on top, down for the floor below
            // it.
            EXPECT_NEAR(p.normal.y, ballSide ? 1.0f : -1.0f, 1e-4f);
            EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
            // Zero or negative separation means that the surfaces touch or overlap.
            EXPECT_LE(p.separation, 0.0f);
        }
    }
    EXPECT_NEAR(scene.world.BodyPose(scene.ballBody).position.y, 1.0f, 0.05f);
}

// Each step's events describe that step only: a later landing elsewhere carries its own points.
TEST(ContactTest, LaterLandingCarriesOnlyItsOwnPoints)
{
    DropScene scene(0, 0);
    ASSERT_EQ(scene.Run(100).size(), 2u);
    EXPECT_TRUE(scene.Run(1).empty()) << "a held contact begins once";
    // The floor reaches 5 m each way, so (3, 3) is still above it but well away from the first
    // ball at the origin.
    const BodyId second = AddBody(scene.world, glm::vec3(3, 2, 3));
    const ColliderId ball = Attach(scene.world, second, ShapeDesc::Sphere(0.5f));
    const std::vector<ContactEvent> events = scene.Run(100);
    ASSERT_EQ(events.size(), 2u);
    for (const ContactEvent& e : events)
    {
        // Both events must involve the new ball; the first one, still lying there, may not begin
        // again.
        EXPECT_TRUE(e.self == ball || e.other == ball);
        ASSERT_FALSE(e.points.empty());
        for (const ContactPoint& p : e.points)
        {
            // A point left over from the first ball's landing would lie near 0 instead of 3.
            EXPECT_NEAR(p.point.x, 3.0f, 0.05f);
            EXPECT_NEAR(p.point.z, 3.0f, 0.05f);
        }
    }
}

TEST(ContactTest, LayerMatrixLetsBallFallThrough)
{
    DropScene scene(1, 2);
    scene.world.SetLayerCollision(1, 2, false);
    // Set as (1, 2) and asked as (2, 1): the order of the layers must not matter.
    EXPECT_FALSE(scene.world.LayerCollides(2, 1));
    EXPECT_TRUE(scene.Run(100).empty());
    EXPECT_LT(scene.world.BodyPose(scene.ballBody).position.y, -1.0f);
}

TEST(ContactTest, LayerMatrixChangeReachesExistingPairs)
{
    DropScene scene(1, 2);
    // The ball has to be lying on the floor before the matrix changes, so that the change meets a
    // pair that already exists and not one yet to be formed.
    EXPECT_EQ(scene.Run(60).size(), 2u);
    scene.world.SetLayerCollision(1, 2, false);
    scene.Run(60);
    // Released from y = 1, the ball falls about 7 m in these 60 steps.
    EXPECT_LT(scene.world.BodyPose(scene.ballBody).position.y, 0.0f);
}

TEST(TriggerLayerTest, LayerMatrixBlocksTriggersUntilAllowedAgain)
{
    PhysicsWorld world;
    world.SetLayerCollision(3, 4, false);
    const ColliderId zone = AddStatic(world, ShapeDesc::Sphere(1.0f), glm::vec3(0), 3, true);
    // The box spans x from 0 to 1 and so overlaps the zone of radius 1 from the start.
    AddStatic(world, ShapeDesc::Box(glm::vec3(0.5f)), glm::vec3(0.5f, 0, 0), 4);
    TriggerLog log;
    log.Step(world);
    EXPECT_TRUE(log.events.empty());

    // Both colliders are static and already overlap, so nothing but this change can cause the
    // enter that follows.
    world.SetLayerCollision(3, 4, true);
    log.Step(world);
    EXPECT_EQ(log.Count(zone, true), 1);
}

TEST(ContactTest, SolidCapsuleRadiusChangeLiftsRestingBody)
{
    PhysicsWorld world;
    AddStatic(world, ShapeDesc::Box(glm::vec3(5, 0.5f, 5)), glm::vec3(0, -0.5f, 0));
    BodyDesc desc;
    desc.position = glm::vec3(0, 0.6f, 0);
    // With just the turn about y left free, the capsule keeps lying along z and rests at the
    // height of its radius.
    desc.freezeRotation = glm::bvec3(true, false, true);
    const BodyId car = world.CreateBody(desc);
    const ColliderId hull = Attach(world, car, ShapeDesc::Capsule(0.5f, 1.6f, 2));
    StepN(world, 60);
    EXPECT_NEAR(world.BodyPose(car).position.y, 0.5f, 0.02f);

    // The change leaves the hull 0.3 m deep in the floor at once, and the following steps have to
    // push the body up by that amount.
    world.SetCapsuleRadius(hull, 0.8f);
    StepN(world, 120);
    EXPECT_NEAR(world.BodyPose(car).position.y, 0.8f, 0.02f);
}

namespace
{

// The axis, 0 for x and 2 for z, picks both the capsule's direction and the vector component
// checked afterwards.
struct RestCase
{
    const char* name;
    bool onTile; // else on a box floor
    int axis;
};

void PrintTo(const RestCase& c, std::ostream* os)
{
    *os << c.name;
}

class CapsuleRestTest : public ::testing::TestWithParam<RestCase>
{
};

} // namespace

// A free capsule dropped lying down settles lying flat at its radius above the surface, and sleeps.
TEST_P(CapsuleRestTest, FreeCapsuleSettlesFlatAndSleeps)
{
    PhysicsWorld world;
    if (GetParam().onTile)
    {
        AddTile(world, glm::vec3(0, -0.3f, 0));
    }
    else
    {
        AddStatic(world, ShapeDesc::Box(glm::vec3(5, 0.5f, 5)), glm::vec3(0, -0.5f, 0));
    }
    // Both surfaces have their top at y = 0, so one expected height, the radius of 0.3, serves
    // every case. The start is off centre, so the capsule does not land symmetrically on the tile.
    const BodyId body = AddBody(world, glm::vec3(0.1f, 0.8f, 0.05f));
    Attach(world, body, ShapeDesc::Capsule(0.3f, 1.4f, GetParam().axis));
    StepN(world, 250);
    const Pose pose = world.BodyPose(body);
    glm::vec3 along(0.0f);
    along[GetParam().axis] = 1.0f;
    // The y part of the turned axis is the sine of the tilt, so 0.02 allows about one degree.
    EXPECT_NEAR((pose.rotation * along).y, 0.0f, 0.02f) << "lies flat";
    EXPECT_NEAR(pose.position.y, 0.3f, 0.02f);
    // A capsule that kept rocking on its contact points would stay awake, so sleeping shows that
    // it has truly come to rest.
    EXPECT_TRUE(world.IsSleeping(body));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, CapsuleRestTest,
                         ::testing::Values(RestCase{"box_x", false, 0}, RestCase{"box_z", false, 2},
                                           RestCase{"tile_x", true, 0}, RestCase{"tile_z", true, 2}),
                         [](const ::testing::TestParamInfo<RestCase>& info)
                         { return std::string(info.param.name); });

// A capsule landing on a hexagon tile: one begin per side, normals towards the receiver, whichever
// of the two Bullet pairs first.
TEST(ContactTest, CapsuleOnTileNormalsPointTowardsEachReceiver)
{
    // The order of creation decides which collider the world knows first, and the reported normals
    // must not depend on it.
    for (const bool tileFirst : {true, false})
    {
        PhysicsWorld world;
        ColliderId tile;
        if (tileFirst)
        {
            tile = AddTile(world, glm::vec3(0, -0.3f, 0));
        }
        const BodyId body = AddBody(world, glm::vec3(0.2f, 1.0f, 0.1f));
        const ColliderId capsule = Attach(world, body, ShapeDesc::Capsule(0.4f, 1.6f, 2));
        if (!tileFirst)
        {
            tile = AddTile(world, glm::vec3(0, -0.3f, 0));
        }
        int begins = 0;
        for (int i = 0; i < 120; ++i)
        {
            world.Step(DT);
            for (const ContactEvent& e : world.Contacts())
            {
                ++begins;
                const bool capsuleSide = e.self == capsule;
                EXPECT_EQ(e.other, capsuleSide ? tile : capsule);
                EXPECT_NEAR(e.points.front().normal.y, capsuleSide ? 1.0f : -1.0f, 1e-3f)
                    << "tileFirst " << tileFirst;
            }
        }
        // Counted over all 120 steps, so a contact that flickers while the capsule settles would
        // push the count above one begin per side.
        EXPECT_EQ(begins, 2) << "tileFirst " << tileFirst;
        EXPECT_NEAR(world.BodyPose(body).position.y, 0.4f, 0.02f);
    }
}

// Tiles of one mesh and scale share one hull, which outlives any one of them: a capsule still lands
// on a tile after the tile that first built the hull is gone, and a trigger still meets it.
TEST(SharedHullTest, TilesShareOneHullThatOutlivesTheFirstTile)
{
    PhysicsWorld world;
    std::vector<ColliderId> row;
    for (int i = 0; i < 5; ++i)
    {
        row.push_back(AddTile(world, glm::vec3(TILE_PITCH * static_cast<float>(i), -0.3f, 0)));
    }
    EXPECT_EQ(world.HullsBuilt(), 1u);
    AddStatic(world, HexagonPrism(1.2f, 0.6f), glm::vec3(0, -0.3f, 10), 0, false, TileTurn());
    EXPECT_EQ(world.HullsBuilt(), 2u) << "another size is another hull";

    // This is the tile whose creation built the shared hull; the other four still need it.
    world.DestroyCollider(row[0]);
    const BodyId body = AddBody(world, glm::vec3(2 * TILE_PITCH + 0.1f, 0.8f, 0.05f));
    const ColliderId capsule = Attach(world, body, ShapeDesc::Capsule(0.3f, 1.4f, 0));
    // The probe reaches down to y = -0.1, which is 0.1 into the top of the fourth tile. The
    // capsule lands on the third, so the two checks use different survivors.
    const ColliderId probe =
        AddStatic(world, ShapeDesc::Sphere(0.2f), glm::vec3(3 * TILE_PITCH, 0.1f, 0), 0, true);
    int landings = 0;
    int probeEnters = 0;
    for (int i = 0; i < 250; ++i)
    {
        world.Step(DT);
        for (const ContactEvent& e : world.Contacts())
        {
            // Only the capsule's side is counted, so one landing gives 1 and not 2.
            landings += (e.self == capsule && e.other == row[2]) ? 1 : 0;
        }
        for (const TriggerEvent& e : world.Triggers())
        {
            probeEnters += (e.trigger == probe && e.other == row[3] && e.enter) ? 1 : 0;
        }
    }
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(probeEnters, 1);
    EXPECT_NEAR(world.BodyPose(body).position.y, 0.3f, 0.02f);
    EXPECT_TRUE(world.IsSleeping(body));

    // Starts at 1 because row[0] is already destroyed.
    for (std::size_t i = 1; i < row.size(); ++i)
    {
        world.DestroyCollider(row[i]);
    }
    AddTile(world, glm::vec3(0, -0.3f, 0));
    // The counter tells hulls built, not hulls alive: the first tile's, the larger prism's, and a
    // new one for a tile made after the shared hull was freed.
    EXPECT_EQ(world.HullsBuilt(), 3u) << "the last tile gone frees the hull";
}
