/*
 * Checks the directions, spaces and parent rules of a transform against poses worked out by hand.
 * Right is +x, up is +y, forward is +z, and angles are in degrees. Directions and positions are
 * compared within a small tolerance, since turning by sines and cosines leaves rounding errors.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transforms, PositiveTurnAboutUpIsClockwiseSeenFromAbove)
{
    Scene scene;
    Transform& car = scene.CreateObject("Car").GetTransform();
    car.Rotate(Vec3(0, 1, 0), 90.0f);
    ExpectNear(car.Forward(), Vec3(1, 0, 0)); // forward turned to the right
    ExpectNear(car.Right(), Vec3(0, 0, -1));
    ExpectNear(car.Up(), Vec3(0, 1, 0));
}

TEST(Transforms, ChildFollowsParentAndReparentingKeepsWorldOrLocalPose)
{
    Scene scene;
    Transform& parent = scene.CreateObject("Parent").GetTransform();
    Transform& child = scene.CreateObject("Child").GetTransform();
    parent.SetPosition(Vec3(10, 0, 0));
    parent.SetLocalRotation(Math::Euler(Vec3(0, 90, 0)));
    parent.SetLocalScale(Vec3(2));

    child.SetPosition(Vec3(1, 2, 3));
    // Keeping the world pose means the local one must undo the parent's move, turn and scale: the
    // local position becomes (-1.5, 1, -4.5) and the local scale 0.5, so the world scale stays 1.
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), Vec3(1, 2, 3));
    ExpectNear(child.LossyScale(), Vec3(1));

    Transform& other = scene.CreateObject("Other").GetTransform();
    other.SetLocalPosition(Vec3(0, 0, 1));
    other.SetParent(&parent, false);
    ExpectNear(other.LocalPosition(), Vec3(0, 0, 1));
    ExpectNear(other.Position(), Vec3(12, 0, 0)); // local z of a parent turned right, scaled 2
    // Scale comes first, then the turn, then the move: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (12, 0, 0).
    ExpectNear(parent.TransformPoint(Vec3(0, 0, 1)), Vec3(12, 0, 0));
    ExpectNear(parent.InverseTransformPoint(Vec3(12, 0, 0)), Vec3(0, 0, 1));

    parent.SetPosition(Vec3(0));
    ExpectNear(other.Position(), Vec3(2, 0, 0));
    // other is already a child of parent, so this would close a loop and is refused.
    EXPECT_THROW(parent.SetParent(&other), std::invalid_argument);
}

TEST(Transforms, RotateInSelfAndWorldSpaceDiffer)
{
    Scene scene;
    Transform& a = scene.CreateObject("A").GetTransform();
    Transform& b = scene.CreateObject("B").GetTransform();
    for (Transform* t : {&a, &b})
    {
        t->SetRotation(Math::Euler(Vec3(0, 90, 0))); // facing +x
    }
    a.Rotate(Vec3(1, 0, 0), 90.0f, Space::Self);  // pitch about its own right axis (-z)
    b.Rotate(Vec3(1, 0, 0), 90.0f, Space::World); // about world x, which is its forward
    // A positive pitch tips the nose down, from +x to -y. The turn of b is about its own forward
    // axis, so it only rolls.
    ExpectNear(a.Forward(), Vec3(0, -1, 0));
    ExpectNear(b.Forward(), Vec3(1, 0, 0));
}

TEST(Transforms, LookAtFacesTheTargetWithUpKept)
{
    Scene scene;
    Transform& camera = scene.CreateObject("Camera").GetTransform();
    camera.SetPosition(Vec3(0, 5, -5));
    camera.LookAt(Vec3(0, 0, 0));
    // From (0, 5, -5) to the origin is (0, -5, 5), which has this direction. The checks on up and
    // right rule out a camera that is upside down or rolled.
    ExpectNear(camera.Forward(), glm::normalize(Vec3(0, -1, 1)));
    EXPECT_GT(camera.Up().y, 0.0f);
    ExpectNear(camera.Right(), Vec3(1, 0, 0));
}

TEST(Transforms, ChangeStampGrowsWhenAnAncestorMoves)
{
    Scene scene;
    Transform& parent = scene.CreateObject("Parent").GetTransform();
    Transform& child = scene.CreateObject("Child", &parent).GetTransform();
    const auto before = child.ChangeStamp();
    // Only the parent is moved, so a larger stamp on the child shows that the change was passed
    // down.
    parent.SetPosition(Vec3(1, 0, 0));
    EXPECT_GT(child.ChangeStamp(), before);
}

TEST(Transforms, SiblingOrderAndChildAccess)
{
    Scene scene;
    Transform& root = scene.CreateObject("Root").GetTransform();
    Transform& a = scene.CreateObject("A", &root).GetTransform();
    Transform& b = scene.CreateObject("B", &root).GetTransform();
    // Moves b from index 1 to 0 and pushes a to 1. With two children, index 2 is the first one out
    // of range.
    b.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_THROW(root.GetChild(2), std::out_of_range);
}

} // namespace
} // namespace Engine
