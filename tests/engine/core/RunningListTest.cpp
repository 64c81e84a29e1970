/*
 * Checks the per-scene list that a component joins in OnEnable and leaves in OnDisable: two scenes
 * with the same component type keep separate lists, each in joining order.
 */
#include "engine/core/RunningList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine
{
namespace
{

/// Joins its scene's list while enabled, as canvases and particle effects do.
struct Runner : Component
{
    void OnEnable() override { GetScene().Running<Runner>().Join(this); }
    void OnDisable() override { GetScene().Running<Runner>().Leave(this); }
};

using Runners = std::vector<Runner*>;

TEST(RunningList, EachSceneListsOnlyItsOwnRunningComponents)
{
    Scene first;
    Scene second;
    Runner& a = first.CreateObject("A").AddComponent<Runner>();
    Runner& b = second.CreateObject("B").AddComponent<Runner>();
    Runner& c = first.CreateObject("C").AddComponent<Runner>();
    EXPECT_EQ(first.Running<Runner>().All(), (Runners{&a, &c}));
    EXPECT_EQ(second.Running<Runner>().All(), (Runners{&b}));

    // Deactivating the object reaches OnDisable, so a leaves and c moves up; joining again then
    // appends, which turns {a, c} into {c, a}.
    a.GetSceneObject().SetActive(false);
    EXPECT_EQ(first.Running<Runner>().All(), (Runners{&c}));
    a.GetSceneObject().SetActive(true);
    EXPECT_EQ(first.Running<Runner>().All(), (Runners{&c, &a})) << "rejoins at the end";

    first.Destroy(c.GetSceneObject());
    // Destroy is carried out by the frame, so one must run before c is off the list.
    first.Frame(0);
    EXPECT_EQ(first.Running<Runner>().All(), (Runners{&a}));
    EXPECT_EQ(second.Running<Runner>().All(), (Runners{&b}));
}

} // namespace
} // namespace Engine
