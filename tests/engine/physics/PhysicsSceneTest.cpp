// The physics world as scene components see it: bodies follow and lead their transforms, colliders
// leave the world with their objects, and contacts and trigger overlaps reach the components after
// the step.
#include "engine/physics/PhysicsScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace Engine
{
namespace
{

// Tiles and cars sit on separate layers so that a probe can ask for one kind by its mask.
constexpr int TILE_LAYER = 8;
constexpr int CAR_LAYER = 9;

// Counts what the physics layer tells the object it sits on.
struct Listener : Component
{
    int enters = 0;
    int exits = 0;
    std::vector<Vec3> normals;
    std::vector<std::string> touched;
    void OnTriggerEnter(Collider& other) override
    {
        ++enters;
        touched.push_back(other.GetSceneObject().Name());
    }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnCollisionEnter(const Collision& collision) override
    {
        // Keeps the first point's normal, so a collision must arrive with at least one contact.
        normals.push_back(collision.contacts[0].normal);
    }
};

class PhysicsSceneTest : public ::testing::Test
{
protected:
    // The prism is 0.6 thick and centred on the object, so a tile's top lies 0.3 above the given
    // position.
    SceneObject& Tile(const std::string& name, const Vec3& position)
    {
        SceneObject& tile = scene.CreateObject(name);
        tile.SetLayer(TILE_LAYER);
        tile.GetTransform().SetPosition(position);
        tile.AddComponent<Collider>(HexagonPrism(1.0f, 0.6f));
        return tile;
    }

    // A car: a dynamic body with a solid capsule and a larger trigger capsule on a child.
    SceneObject& Car(const Vec3& position)
    {
        SceneObject& car = scene.CreateObject("Car");
        car.SetLayer(CAR_LAYER);
        car.GetTransform().SetPosition(position);
        auto& body = car.AddComponent<RigidBody>();
        // Only the turn about y stays free: the car cannot tip over, but it can be steered.
        body.SetFreezeRotation(glm::bvec3(true, false, true));
        car.AddComponent<Collider>(ShapeDesc::Capsule(0.4f, 1.4f, 2));
        car.AddComponent<Listener>();
        // The child has no body of its own, yet the Listener on the car is expected to hear its
        // overlaps, so events have to travel from the child's collider to the object that holds
        // the body.
        SceneObject& trigger = scene.CreateObject("Trigger", &car.GetTransform());
        trigger.SetLayer(CAR_LAYER);
        trigger.AddComponent<Collider>(ShapeDesc::Capsule(0.5f, 1.6f, 2), true);
        return car;
    }

    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            scene.Frame(0.02f);
        }
    }

    // The order of these two members matters: physics takes a reference to the scene, so the scene
    // must be built before it and destroyed after it.
    Scene scene;
    PhysicsScene physics{scene};
};

TEST_F(PhysicsSceneTest, CarRestsOnATileAndItsTriggerCountsTheTile)
{
    Tile("Tile", Vec3(0, 0, 0));
    SceneObject& car = Car(Vec3(0, 1.0f, 0));
    Steps(100);
    auto& listener = *car.GetComponent<Listener>();
    // Half the tile's thickness, 0.3, plus the capsule's radius, 0.4.
    EXPECT_NEAR(car.GetTransform().Position().y, 0.3f + 0.4f, 0.06f) << "resting on the tile's top";
    // The car touches the tile with both its solid and its trigger capsule, but only the trigger's
    // overlap may count as an enter.
    EXPECT_EQ(listener.enters, 1);
    EXPECT_EQ(listener.touched, (std::vector<std::string>{"Tile"}));
    ASSERT_FALSE(listener.normals.empty());
    EXPECT_GT(listener.normals[0].y, 0.9f) << "the normal points from the tile up towards the car";
}

TEST_F(PhysicsSceneTest, DeactivatedTileLeavesTheWorldAndTheCarHearsTheExit)
{
    SceneObject& tile = Tile("Tile", Vec3(0, 0, 0));
    // At this height the trigger capsule reaches down to 0.25, already inside the tile, while the
    // solid one is still 0.05 above it. The enter therefore comes within the first steps.
    SceneObject& car = Car(Vec3(0, 0.75f, 0));
    Steps(10);
    auto& listener = *car.GetComponent<Listener>();
    ASSERT_EQ(listener.enters, 1);
    tile.SetActive(false);
    Steps(2);
    // The tile has already left the world, so the exit must come from its removal and not from the
    // two moving apart.
    EXPECT_EQ(listener.exits, 1) << "enters minus exits stays right";
    Steps(50);
    EXPECT_LT(car.GetTransform().Position().y, -1.0f) << "nothing holds the car up any more";
    tile.SetActive(true);
    EXPECT_FALSE(physics.CheckSphere(Vec3(0, 2, 0), 0.2f, LayerMask(TILE_LAYER)));
    // No frame runs between switching the tile on and this probe, so activation has to put the
    // collider back at once.
    EXPECT_TRUE(physics.CheckSphere(Vec3(0, 0, 0), 0.2f, LayerMask(TILE_LAYER))) << "back in the world";
}

TEST_F(PhysicsSceneTest, CodeMovesReachTheWorldBeforeTheNextStep)
{
    SceneObject& tile = Tile("Tile", Vec3(0, 0, 0));
    // The tile is moved before any step has seen it at its first position, and the probes below
    // must find it at the new place alone.
    tile.GetTransform().SetPosition(Vec3(0, -3, 0)); // a sinking tile, moved by code
    Steps(1);
    EXPECT_FALSE(physics.CheckSphere(Vec3(0, 0, 0), 0.2f, LayerMask(TILE_LAYER)));
    EXPECT_TRUE(physics.CheckSphere(Vec3(0, -3, 0), 0.2f, LayerMask(TILE_LAYER)));

    SceneObject& car = Car(Vec3(0, 10, 0));
    auto& body = *car.GetComponent<RigidBody>();
    // Without gravity the car hangs clear of the tile, so the turn and the set velocity are all
    // that act on it.
    body.SetUseGravity(false);
    Steps(1);
    body.SetVelocity(Vec3(0, 0, 5));
    car.GetTransform().Rotate(Vec3(0, 1, 0), 90.0f); // a steering turn
    Steps(1);
    const Vec3 forward = car.GetTransform().Forward();
    // Forward starts along z, and a quarter turn about y brings it to x. A body that ignored the
    // transform would have written its old rotation back over the turn.
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f) << "the body took the turn";
    EXPECT_NEAR(body.Velocity().z, 5.0f, 1e-3f) << "a turn of the transform does not turn the velocity";
}

TEST_F(PhysicsSceneTest, KinematicCarSwitchedToDynamicFallsAndRayCastSkipsTheCaster)
{
    SceneObject& car = Car(Vec3(0, 5, 0));
    auto& body = *car.GetComponent<RigidBody>();
    body.SetIsKinematic(true);
    Steps(20);
    // In these 20 steps a falling car would have dropped about 0.8 m.
    EXPECT_NEAR(car.GetTransform().Position().y, 5.0f, 1e-5f) << "kinematic: held in place";
    body.SetIsKinematic(false);
    Steps(30); // 0.6 s of free fall: about 1.8 m
    // Half of 9.81 times 0.6 squared is about 1.77 m, so the car should be near 3.23. The
    // tolerance leaves room for stepwise integration, which falls slightly further than the
    // formula.
    EXPECT_NEAR(car.GetTransform().Position().y, 5.0f - 0.5f * 9.81f * 0.36f, 0.15f);

    Tile("Below", Vec3(0, -10, 0));
    const Vec3 from = car.GetTransform().Position();
    // The ray starts at the centre of the car's own capsules, so the car's body is passed as the
    // one to skip. The tile's top at -9.7 is about 13 m below, well within the 50 m.
    const auto hit = physics.Raycast(from, Vec3(0, -1, 0), 50.0f, ALL_LAYERS, &body);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), "Below");
    // With just the car's layer allowed, the caster is the one candidate left, so an empty result
    // proves the skipping itself and not merely that something else was hit.
    EXPECT_FALSE(physics.Raycast(from, Vec3(0, -1, 0), 50.0f, LayerMask(CAR_LAYER), &body).has_value());
}

TEST_F(PhysicsSceneTest, DestroyedOrDisabledReceiversGetNoEvents)
{
    Tile("Tile", Vec3(0, 0, 0));
    SceneObject& car = Car(Vec3(0, 3, 0));
    car.GetComponent<Listener>()->SetEnabled(false);
    // The fall from 3 to the tile takes about 0.7 s and the steps cover 1.2 s, so the car does
    // land and a listener that was on would have counted an enter.
    Steps(60);
    EXPECT_EQ(car.GetComponent<Listener>()->enters, 0);
    scene.Destroy(car);
    // The car was resting on the tile when it was destroyed, so a contact and an overlap end with
    // a receiver that no longer exists. The following steps must not try to reach it.
    EXPECT_NO_THROW(Steps(5));
}

// What code does to a tile between steps, and where the world must find the tile afterwards.
struct SyncCase
{
    std::string name;
    std::function<void(Scene&, SceneObject& tile)> change;
    bool onTileLayer; // found on the tile layer (else on the car layer)
    Vec3 where;       // where a probe finds it; nowhere else
};

// PhysicsSceneTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PoseSyncTest : public PhysicsSceneTest, public ::testing::WithParamInterface<SyncCase>
{
};

TEST_P(PoseSyncTest, WhatCodeChangesReachesTheWorld)
{
    const SyncCase& c = GetParam();
    SceneObject& holder = scene.CreateObject("Holder");
    SceneObject& tile = Tile("Tile", Vec3(0, 0, 0));
    // The holder sits at the origin, so taking it as parent leaves the tile in place and gives the
    // cases a parent to move.
    tile.GetTransform().SetParent(&holder.GetTransform());
    Tile("Other", Vec3(10, 0, 0));
    // The tile must be in the world first, so that each case tests an update and not the creation
    // of a collider.
    Steps(3);
    c.change(scene, tile);
    Steps(2);
    const std::uint32_t mask = LayerMask(c.onTileLayer ? TILE_LAYER : CAR_LAYER);
    EXPECT_TRUE(physics.CheckSphere(c.where, 0.2f, mask));
    // These are the starting place and both destinations used in the table. A case with a new
    // destination should add it here, or a copy left behind there by another case would go
    // unnoticed.
    for (const Vec3& elsewhere : {Vec3(0, 0, 0), Vec3(0, -3, 0), Vec3(4, 0, 0)})
    {
        if (elsewhere != c.where)
        {
            // Asks on all layers, so that a collider left behind counts whichever layer it is on.
            EXPECT_FALSE(physics.CheckSphere(elsewhere, 0.2f, ALL_LAYERS))
                << elsewhere.x << " " << elsewhere.y;
        }
    }
    // The tile must have left its old layer and not be known on both.
    EXPECT_FALSE(physics.CheckSphere(c.where, 0.2f, ALL_LAYERS & ~mask)) << "on one layer only";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PoseSyncTest,
    ::testing::Values(SyncCase{"a moved tile",
                               [](Scene&, SceneObject& t) { t.GetTransform().SetPosition(Vec3(0, -3, 0)); },
                               true, Vec3(0, -3, 0)},
                      SyncCase{"a tile moved by its parent",
                               [](Scene&, SceneObject& t)
                               { t.GetTransform().Parent()->SetPosition(Vec3(4, 0, 0)); },
                               true, Vec3(4, 0, 0)},
                      SyncCase{"a tile moved twice between steps",
                               [](Scene&, SceneObject& t)
                               {
                                   t.GetTransform().SetPosition(Vec3(4, 0, 0));
                                   // The second move replaces the first before a step runs; the
                                   // probe at (4, 0, 0) fails if the first one is applied and
                                   // stays.
                                   t.GetTransform().SetPosition(Vec3(0, -3, 0));
                               },
                               true, Vec3(0, -3, 0)},
                      SyncCase{"a tile moved while switched off",
                               [](Scene& scene, SceneObject& t)
                               {
                                   t.SetActive(false);
                                   // This frame runs with the tile out of the world, so the move
                                   // below happens while there is no collider there to update.
                                   // Switching the tile on must pick up the current pose, not the
                                   // one it left with.
                                   scene.Frame(0.02f);
                                   t.GetTransform().SetPosition(Vec3(0, -3, 0));
                                   scene.Frame(0.02f);
                                   t.SetActive(true);
                               },
                               true, Vec3(0, -3, 0)},
                      SyncCase{"a tile put on another layer",
                               [](Scene&, SceneObject& t) { t.SetLayer(CAR_LAYER); }, false, Vec3(0, 0, 0)},
                      SyncCase{"a tile put on another layer while switched off",
                               [](Scene& scene, SceneObject& t)
                               {
                                   t.SetActive(false);
                                   scene.Frame(0.02f);
                                   // Changed while the collider is out of the world, so the return
                                   // has to read the layer afresh.
                                   t.SetLayer(CAR_LAYER);
                                   scene.Frame(0.02f);
                                   t.SetActive(true);
                               },
                               false, Vec3(0, 0, 0)},
                      SyncCase{"a tile put on another layer and back between steps",
                               [](Scene&, SceneObject& t)
                               {
                                   t.SetLayer(CAR_LAYER);
                                   // The tile ends on the layer it began with, so the two changes
                                   // must cancel out and leave it findable there.
                                   t.SetLayer(TILE_LAYER);
                               },
                               true, Vec3(0, 0, 0)},
                      SyncCase{"a tile moved and put on another layer",
                               [](Scene&, SceneObject& t)
                               {
                                   t.GetTransform().SetPosition(Vec3(4, 0, 0));
                                   // Two kinds of change wait for the same step, and handling one
                                   // must not drop the other.
                                   t.SetLayer(CAR_LAYER);
                               },
                               false, Vec3(4, 0, 0)}),
    TestSupport::CaseName{});

TEST_F(PhysicsSceneTest, ObjectsDestroyedRightAfterAMoveLeaveNothingBehind)
{
    SceneObject& tile = Tile("Tile", Vec3(0, 0, 0));
    Steps(2);
    // This move is still waiting for a step when the tile is destroyed in the next line, so the
    // world must forget it together with the object. The reference to the tile is dead from then
    // on.
    tile.GetTransform().SetPosition(Vec3(0, -3, 0));
    scene.DestroyAllObjects();
    SceneObject& next = Tile("Next", Vec3(4, 0, 0));
    // The new tile goes where the destroyed one was heading, so a hit there cannot tell the two
    // apart. The empty probes at both starting places show that neither left a collider behind.
    next.GetTransform().SetPosition(Vec3(0, -3, 0));
    Steps(2);
    EXPECT_TRUE(physics.CheckSphere(Vec3(0, -3, 0), 0.2f, LayerMask(TILE_LAYER)));
    EXPECT_FALSE(physics.CheckSphere(Vec3(4, 0, 0), 0.2f, ALL_LAYERS));
    EXPECT_FALSE(physics.CheckSphere(Vec3(0, 0, 0), 0.2f, ALL_LAYERS));
}

} // namespace
} // namespace Engine
