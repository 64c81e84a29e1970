// Contacts: one begin per side with normals towards the receiver, and the layer matrix.

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace PhysicsTest;

namespace
{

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
    ASSERT_EQ(events.size(), 2u);
    for (const ContactEvent& e : events)
    {
        ASSERT_FALSE(e.points.empty());
        const bool ballSide = e.self == scene.ball;
        EXPECT_EQ(e.other, ballSide ? scene.floor : scene.ball);
        for (const ContactPoint& p : e.points)
        {
            EXPECT_NEAR(p.normal.y, ballSide ? 1.0f : -1.0f, 1e-4f);
            EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
            EXPECT_LE(p.separation, 0.0f);
        }
    }
    EXPECT_NEAR(scene.world.BodyPose(scene.ballBody).position.y, 1.0f, 0.05f);
}

TEST(ContactTest, LayerMatrixLetsBallFallThrough)
{
    DropScene scene(1, 2);
    scene.world.SetLayerCollision(1, 2, false);
    EXPECT_FALSE(scene.world.LayerCollides(2, 1));
    EXPECT_TRUE(scene.Run(100).empty());
    EXPECT_LT(scene.world.BodyPose(scene.ballBody).position.y, -1.0f);
}

TEST(ContactTest, LayerMatrixChangeReachesExistingPairs)
{
    DropScene scene(1, 2);
    EXPECT_EQ(scene.Run(60).size(), 2u);
    scene.world.SetLayerCollision(1, 2, false);
    scene.Run(60);
    EXPECT_LT(scene.world.BodyPose(scene.ballBody).position.y, 0.0f);
}

TEST(TriggerLayerTest, LayerMatrixBlocksTriggersUntilAllowedAgain)
{
    PhysicsWorld world;
    world.SetLayerCollision(3, 4, false);
    const ColliderId zone = AddStatic(world, ShapeDesc::Sphere(1.0f), glm::vec3(0), 3, true);
    AddStatic(world, ShapeDesc::Box(glm::vec3(0.5f)), glm::vec3(0.5f, 0, 0), 4);
    TriggerLog log;
    log.Step(world);
    EXPECT_TRUE(log.events.empty());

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
    desc.freezeRotation = glm::bvec3(true, false, true);
    const BodyId car = world.CreateBody(desc);
    const ColliderId hull = Attach(world, car, ShapeDesc::Capsule(0.5f, 1.6f, 2));
    StepN(world, 60);
    EXPECT_NEAR(world.BodyPose(car).position.y, 0.5f, 0.02f);

    world.SetCapsuleRadius(hull, 0.8f);
    StepN(world, 120);
    EXPECT_NEAR(world.BodyPose(car).position.y, 0.8f, 0.02f);
}
