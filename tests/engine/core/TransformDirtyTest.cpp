// The rules that keep a transform's cached world matrix, its inverse, its change stamp and its watcher's
// call right: every change of the transform or of an ancestor reaches all three, however many changes
// come in a row before anyone looks, and whatever is re-parented on the way.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine
{
namespace
{

class CountingWatcher : public IPoseWatcher
{
public:
    void PoseChanged(Transform&) override { ++told; }
    int told = 0;
};

// root -> parent -> child -> grandchild, and a second root to re-parent to; every pose is off identity
// so that a missed factor shows.
struct Rig
{
    Scene scene;
    Transform& root = scene.CreateObject("Root").GetTransform();
    Transform& parent = scene.CreateObject("Parent", &root).GetTransform();
    Transform& child = scene.CreateObject("Child", &parent).GetTransform();
    Transform& grandchild = scene.CreateObject("Grandchild", &child).GetTransform();
    Transform& other = scene.CreateObject("Other").GetTransform();

    Rig()
    {
        root.SetLocalPosition(Vec3(1, 2, 3));
        root.SetLocalRotation(Math::Euler(Vec3(0, 30, 0)));
        parent.SetLocalPosition(Vec3(0, 1, 4));
        parent.SetLocalScale(Vec3(2, 1, 0.5f));
        child.SetLocalRotation(Math::Euler(Vec3(10, 0, 20)));
        child.SetLocalPosition(Vec3(-1, 0, 2));
        grandchild.SetLocalPosition(Vec3(0.5f, 0.25f, 1));
        other.SetLocalPosition(Vec3(-5, 0, 7));
        other.SetLocalRotation(Math::Euler(Vec3(0, -60, 0)));
    }
};

// The world matrix built afresh from the local poses up the chain.
Mat4 ExpectedWorld(const Transform& t)
{
    const Mat4 local = Math::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? ExpectedWorld(*t.Parent()) * local : local;
}

void ExpectMatrixNear(const Mat4& actual, const Mat4& expected, const char* what)
{
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f)
                << what << " [" << column << "][" << row << "]";
        }
    }
}

void ExpectUpToDate(const Transform& t)
{
    const Mat4 expected = ExpectedWorld(t);
    ExpectMatrixNear(t.LocalToWorldMatrix(), expected, "world");
    ExpectMatrixNear(t.WorldToLocalMatrix(), glm::inverse(expected), "inverse");
    const Vec3 point(0.3f, -0.7f, 1.1f);
    const Vec3 back = t.InverseTransformPoint(t.TransformPoint(point));
    EXPECT_NEAR(back.x, point.x, 1e-4f);
    EXPECT_NEAR(back.y, point.y, 1e-4f);
    EXPECT_NEAR(back.z, point.z, 1e-4f);
}

struct DirtyCase
{
    const char* name;
    /// One change of the hierarchy; round 1, 2, 3... gives each call other values.
    std::function<void(Rig&, int round)> change;
};

class TransformDirtyRules : public ::testing::TestWithParam<DirtyCase>
{
};

TEST_P(TransformDirtyRules, EveryChangeReachesTheCachesTheStampAndTheWatcherOnce)
{
    Rig rig;
    Transform& watchedOne = rig.grandchild;
    ExpectUpToDate(watchedOne); // fills the caches
    CountingWatcher watcher;
    watchedOne.WatchPose(&watcher);
    const auto firstStamp = watchedOne.ChangeStamp();

    // Two changes in a row with nothing read between them: the watcher hears of the first only.
    GetParam().change(rig, 1);
    GetParam().change(rig, 2);
    EXPECT_EQ(watcher.told, 1);

    // Watched again with nothing read since: the next change is heard too.
    watchedOne.WatchPose(&watcher);
    GetParam().change(rig, 3);
    EXPECT_EQ(watcher.told, 2);
    const auto laterStamp = watchedOne.ChangeStamp();
    EXPECT_NE(laterStamp, firstStamp);
    EXPECT_EQ(watchedOne.ChangeStamp(), laterStamp) << "reading does not change the stamp";
    ExpectUpToDate(watchedOne);
    ExpectUpToDate(rig.child);

    // Changed again and only the stamp read since: the next change still renews it.
    GetParam().change(rig, 4);
    const auto stampOnly = watchedOne.ChangeStamp();
    EXPECT_NE(stampOnly, laterStamp);
    GetParam().change(rig, 5);
    EXPECT_NE(watchedOne.ChangeStamp(), stampOnly);
    ExpectUpToDate(watchedOne);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformDirtyRules,
    ::testing::Values(DirtyCase{"parent moved",
                                [](Rig& rig, int round) { rig.parent.SetPosition(Vec3(round, 0, -round)); }},
                      DirtyCase{"root turned", [](Rig& rig, int round)
                                { rig.root.Rotate(Vec3(0, 1, 0), 15.0f * static_cast<float>(round)); }},
                      DirtyCase{"parent scaled", [](Rig& rig, int round)
                                { rig.parent.SetLocalScale(Vec3(1.0f + 0.5f * static_cast<float>(round))); }},
                      DirtyCase{"child moved and turned",
                                [](Rig& rig, int round)
                                {
                                    rig.child.SetPositionAndRotation(
                                        Vec3(round, 1, 2),
                                        Math::Euler(Vec3(0, 20.0f * static_cast<float>(round), 0)));
                                }},
                      DirtyCase{"itself moved", [](Rig& rig, int round)
                                { rig.grandchild.SetLocalPosition(Vec3(0, static_cast<float>(round), 0)); }},
                      DirtyCase{"reparented keeping the world pose", [](Rig& rig, int round)
                                { rig.grandchild.SetParent(round % 2 ? &rig.other : &rig.child, true); }},
                      DirtyCase{"reparented keeping the local pose", [](Rig& rig, int round)
                                { rig.grandchild.SetParent(round % 2 ? &rig.other : &rig.child, false); }}),
    TestSupport::CaseName{});

TEST(TransformDirtyRules, AChildJoiningAMovedParentFollowsItsNextMove)
{
    Rig rig;
    // The parent's subtree is left unread after a move, then gets a new child that is read at once.
    rig.parent.SetPosition(Vec3(4, 0, 0));
    Transform& joined = rig.scene.CreateObject("Joined").GetTransform();
    joined.SetParent(&rig.child, false);
    joined.SetLocalPosition(Vec3(0, 0, 1));
    ExpectUpToDate(joined);
    const auto stamp = joined.ChangeStamp();
    CountingWatcher watcher;
    joined.WatchPose(&watcher);

    rig.parent.SetPosition(Vec3(-4, 0, 0));
    EXPECT_EQ(watcher.told, 1);
    EXPECT_NE(joined.ChangeStamp(), stamp);
    ExpectUpToDate(joined);
    ExpectUpToDate(rig.grandchild);
}

TEST(TransformDirtyRules, SetPositionAndRotationGivesTheNumbersOfTheTwoCalls)
{
    Rig one;
    Rig two;
    const Vec3 position(3, -1, 2);
    const Quat rotation = Math::Euler(Vec3(12, 34, 56));
    one.child.SetPositionAndRotation(position, rotation);
    two.child.SetPosition(position);
    two.child.SetRotation(rotation);
    EXPECT_EQ(one.child.LocalPosition(), two.child.LocalPosition());
    EXPECT_EQ(one.child.LocalRotation(), two.child.LocalRotation());
    EXPECT_EQ(one.grandchild.LocalToWorldMatrix(), two.grandchild.LocalToWorldMatrix());
}

TEST(TransformDirtyRules, AMoveAloneGivesTheNumbersOfAWholeComputation)
{
    // The same final poses reached with the matrices read on the way (a move alone then recomputes only
    // the translation) and without (everything computed once at the end) give the same bits.
    Rig read;
    Rig unread;
    const Vec3 moves[] = {Vec3(0.3f, -1.7f, 2.9f), Vec3(-4.1f, 0.6f, 0.2f)};
    for (const Vec3& move : moves)
    {
        read.grandchild.LocalToWorldMatrix();
        read.child.LocalToWorldMatrix();
        read.grandchild.SetLocalPosition(move);
        read.child.SetPosition(move * 2.0f);
        read.grandchild.LocalToWorldMatrix();
        read.grandchild.SetLocalPosition(move * 0.5f);
        unread.grandchild.SetLocalPosition(move);
        unread.child.SetPosition(move * 2.0f);
        unread.grandchild.SetLocalPosition(move * 0.5f);
    }
    EXPECT_EQ(read.child.LocalToWorldMatrix(), unread.child.LocalToWorldMatrix());
    EXPECT_EQ(read.grandchild.LocalToWorldMatrix(), unread.grandchild.LocalToWorldMatrix());
    EXPECT_EQ(read.grandchild.WorldToLocalMatrix(), unread.grandchild.WorldToLocalMatrix());
    ExpectUpToDate(read.grandchild);

    // A move after an ancestor's turn computes the whole matrix again.
    read.parent.Rotate(Vec3(0, 1, 0), 40.0f);
    read.grandchild.SetLocalPosition(Vec3(1, 1, 1));
    ExpectUpToDate(read.grandchild);
}

} // namespace
} // namespace Engine
