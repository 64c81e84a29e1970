/*
 * Checks when a scene calls the lifecycle methods of its components and when it deletes them, and
 * also covers templates, layers, lookup by path and collecting components from a branch. Recorder
 * writes each call into a log, which the tests clear between stages to compare one stage at a
 * time. On an active object, AddComponent runs Awake and OnEnable at once, while Start waits for
 * the next frame. Destroy only asks for removal; a later part of the frame carries it out, so the
 * tests run a frame before they look for the result.
 */
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

// Records every lifecycle call as "<tag>.<call>".
struct Recorder : Component
{
    Recorder(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}
    std::vector<std::string>& log;
    std::string tag;
    void Awake() override { log.push_back(tag + ".Awake"); }
    void OnEnable() override { log.push_back(tag + ".OnEnable"); }
    void Start() override { log.push_back(tag + ".Start"); }
    void FixedUpdate() override { log.push_back(tag + ".FixedUpdate"); }
    void Update() override { log.push_back(tag + ".Update"); }
    void LateUpdate() override { log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { log.push_back(tag + ".OnDestroy"); }
    // One method serves both directions, and its argument picks the word that is logged.
    void OnApplicationPause(bool paused) override { log.push_back(tag + (paused ? ".Pause" : ".Resume")); }
};

using Log = std::vector<std::string>;

TEST(SceneLifecycle, FirstFrameRunsAwakeEnableStartThenStepsInFrameOrder)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    scene.CreateObject("Car").AddComponent<Recorder>(log, "car");
    EXPECT_EQ(log, (Log{"car.Awake", "car.OnEnable"}));
    log.clear();

    scene.Frame(0.02f); // exactly one physics step
    EXPECT_EQ(log, (Log{"car.Start", "car.FixedUpdate", "car.Update", "car.LateUpdate"}));
}

TEST(SceneLifecycle, InactiveObjectDefersAwakeUntilActivated)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(log, "child");
    EXPECT_TRUE(log.empty());
    // The child's own flag is untouched by its parent. It is the combined state, false here, that
    // holds back Awake.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    scene.Frame(0.01f);
    EXPECT_TRUE(log.empty()) << "nothing runs on an inactive branch";

    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"child.Awake", "child.OnEnable"}));
    // The log is not cleared before this, so a second Awake would show. Going off and on again
    // repeats OnEnable but not Awake, and Start is absent because no frame has run since the
    // activation.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

TEST(SceneLifecycle, DisabledComponentSkipsUpdatesAndStartsWhenEnabled)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    auto& recorder = scene.CreateObject("A").AddComponent<Recorder>(log, "a");
    // Switched off before its first frame, the component has not had its Start yet. Enabling it
    // later logs OnEnable at once, and the next frame calls Start ahead of the updates.
    recorder.SetEnabled(false);
    log.clear();
    scene.Frame(0.02f);
    EXPECT_TRUE(log.empty());
    recorder.SetEnabled(true);
    scene.Frame(0.02f);
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(SceneLifecycle, DestroyTakesEffectAtEndOfFrameWithChildren)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    SceneObject& parent = scene.CreateObject("Parent");
    parent.AddComponent<Recorder>(log, "parent");
    SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(log, "child");
    // A Ref can still be asked after its target is deleted, whereas the plain references parent
    // and child must not be used after that frame.
    Ref<SceneObject> parentRef(parent);
    Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    // Gets the Start calls out of the way, so that the log below holds only the frame of the
    // destruction.
    scene.Frame(0.0f);
    log.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    scene.Frame(0.0f);
    // The doomed objects still get their full updates. Then every OnDisable comes before the first
    // OnDestroy, parent before child in both rounds. There is no FixedUpdate because a frame of
    // zero seconds makes no physics step.
    EXPECT_EQ(log, (Log{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                        "parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childRecorder.Get(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Logs its own deletion, to see the order in which a destroyed subtree goes.
struct DeletionLog : Component
{
    DeletionLog(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    // The destructor also runs when the scene itself goes, so the log has to outlive the scene.
    ~DeletionLog() override { log.push_back(tag + ".deleted"); }
    Log& log;
    std::string tag;
};

TEST(SceneLifecycle, DestroyedSubtreesLeaveTheOthersInCreationOrderChildrenDeletedFirst)
{
    Log log;
    Scene scene;
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 4; ++i)
    {
        roots.push_back(&scene.CreateObject("Root" + std::to_string(i)));
    }
    // Children made after every root, so that a subtree is spread over the object list.
    SceneObject& child = scene.CreateObject("Child", &roots[1]->GetTransform());
    SceneObject& grandchild = scene.CreateObject("Grandchild", &child.GetTransform());
    scene.CreateObject("Kept", &roots[2]->GetTransform());
    roots[1]->AddComponent<DeletionLog>(log, "root1");
    child.AddComponent<DeletionLog>(log, "child");
    grandchild.AddComponent<DeletionLog>(log, "grandchild");
    roots[3]->AddComponent<DeletionLog>(log, "root3");

    // Destroyed against creation order on purpose: the subtrees go in the order of the Destroy
    // calls, and inside a subtree the deepest object goes first. After the frame, roots[3] and
    // roots[1] point to deleted objects.
    scene.Destroy(*roots[3]);
    scene.Destroy(*roots[1]);
    scene.Frame(0.0f);
    EXPECT_EQ(log, (Log{"root3.deleted", "grandchild.deleted", "child.deleted", "root1.deleted"}));
    // Seven objects were made. Root3 takes one away and Root1 takes three with its child and
    // grandchild, which leaves Root0, Root2 and Kept.
    EXPECT_EQ(scene.ObjectCount(), 3u);
    std::vector<std::string> left;
    for (const SceneObject* root : scene.RootObjects())
    {
        left.push_back(root->Name());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"Root0", "Root2"}));
    EXPECT_NE(scene.Find("Root2/Kept"), nullptr);
    EXPECT_EQ(scene.Find("Root1"), nullptr);
}

TEST(SceneLifecycle, DestroyAfterDelayCountsScaledTime)
{
    Scene scene;
    Ref<SceneObject> effect(scene.CreateObject("Effect"));
    scene.Destroy(*effect, 0.5f);
    for (int i = 0; i < 24; ++i)
    {
        scene.Frame(0.02f);
    }
    EXPECT_TRUE(effect) << "0.48 s passed";
    // The 25th frame brings the total to 0.5 s, and the object is gone by the end of that same
    // frame.
    scene.Frame(0.02f);
    EXPECT_FALSE(effect);
}

TEST(SceneLifecycle, DestroyingOneComponentKeepsTheObject)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    SceneObject& object = scene.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(log, "a");
    Ref<Recorder> ref(recorder);
    // Passing the component instead of its object removes only the component. The reference
    // recorder is dead after the frame, so the checks go through ref and object.
    scene.Destroy(recorder);
    scene.Frame(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(SceneLifecycle, ApplicationPauseReachesActiveComponents)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    scene.CreateObject("A").AddComponent<Recorder>(log, "a");
    SceneObject& hidden = scene.CreateObject("B");
    hidden.AddComponent<Recorder>(log, "b");
    // The component has already awoken and been enabled, so its silence below comes from the
    // inactive object and not from a missing Awake.
    hidden.SetActive(false);
    log.clear();
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_EQ(log, (Log{"a.Pause", "a.Resume"}));
}

TEST(SceneTemplates, InstanceIsNamedAfterTemplateAndAwakesAfterBuild)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    // The builder holds references to log and scene, so it may only run while both exist.
    scene.GetTemplates().Register("Pickup",
                                  [&](SceneObject& root)
                                  {
                                      root.AddComponent<Recorder>(log, "root");
                                      // During the build nothing has awoken yet, so the template can wire its
                                      // parts first.
                                      EXPECT_TRUE(log.empty());
                                      SceneObject& label = scene.CreateObject("Label", &root.GetTransform());
                                      label.AddComponent<Recorder>(log, "label");
                                  });
    SceneObject& pickup = scene.Instantiate("Pickup", Vec3(1, 2, 3), Math::Identity());
    EXPECT_EQ(pickup.Name(), "Pickup");
    EXPECT_EQ(pickup.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_NE(pickup.GetTransform().Find("Label"), nullptr);
    // Once the build is over, each component gets Awake and OnEnable together before the next
    // one's turn, starting at the root.
    EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "label.Awake", "label.OnEnable"}));
    EXPECT_THROW(scene.Instantiate("Missing"), std::invalid_argument);
}

TEST(SceneObjects, LayerMustBeInRangeAndPathsFindObjects)
{
    Scene scene;
    SceneObject& root = scene.CreateObject("Hexagons");
    scene.CreateObject("Tile", &root.GetTransform());
    EXPECT_NE(scene.Find("Hexagons/Tile"), nullptr);
    // A path whose last part is missing gives null, not the parent that was found on the way.
    EXPECT_EQ(scene.Find("Hexagons/None"), nullptr);
    // 31 is the highest layer accepted; 32 and -1 lie just outside the range.
    root.SetLayer(31);
    EXPECT_THROW(root.SetLayer(32), std::out_of_range);
    EXPECT_THROW(root.SetLayer(-1), std::out_of_range);
}

TEST(SceneObjects, ComponentsInChildrenIntoAKeptListMatchTheReturnedList)
{
    Log log; // outlives the scene, whose teardown still logs
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    Recorder& first = root.AddComponent<Recorder>(log, "root");
    SceneObject& child = scene.CreateObject("Child", &root.GetTransform());
    Recorder& second = child.AddComponent<Recorder>(log, "child.a");
    Recorder& third = child.AddComponent<Recorder>(log, "child.b");
    SceneObject& hidden = scene.CreateObject("Hidden", &root.GetTransform());
    Recorder& fourth = hidden.AddComponent<Recorder>(log, "hidden");
    // Hidden sits between Child and Sibling, so leaving it out must not end the walk early: the
    // fifth recorder still has to be found.
    hidden.SetActive(false);
    SceneObject& sibling = scene.CreateObject("Sibling", &root.GetTransform());
    Recorder& fifth = sibling.AddComponent<Recorder>(log, "sibling");
    // An object without a Recorder adds nothing to the list, not even a null entry.
    scene.CreateObject("Empty", &child.GetTransform());

    const std::vector<Recorder*> active{&first, &second, &third, &fifth};
    const std::vector<Recorder*> all{&first, &second, &third, &fourth, &fifth};
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), active) << "depth first, attachment order";
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true), all);

    // A kept list is emptied first, so a second call over a smaller branch holds only that branch.
    std::vector<Recorder*> kept;
    root.GetComponentsInChildren<Recorder>(kept, true);
    EXPECT_EQ(kept, all);
    root.GetComponentsInChildren<Recorder>(kept);
    EXPECT_EQ(kept, active);
    child.GetComponentsInChildren<Recorder>(kept);
    EXPECT_EQ(kept, (std::vector<Recorder*>{&second, &third}));
    hidden.GetComponentsInChildren<Recorder>(kept);
    EXPECT_TRUE(kept.empty()) << "an inactive branch gives nothing unless asked";
}

} // namespace
} // namespace Engine
