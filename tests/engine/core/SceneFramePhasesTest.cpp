/*
 * Checks which components a scene calls in the fixed, normal and late update phases of a frame,
 * and in what order. PhaseWorker writes the calls it has work for into a log shared by the whole
 * test, and its onUpdate hook lets a test change the scene in the middle of the update phase. The
 * log is compared with the exact list of a frame, so an extra, absent or misplaced call fails the
 * test. The log is declared before the scene because the workers keep a reference to it.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{

using Log = std::vector<std::string>;

// Logs only the phases it is given work for; the others keep the base version (nothing to do).
struct PhaseWorker : Component
{
    PhaseWorker(Log& log, std::string tag, bool fixed, bool update, bool late)
        : log(log), tag(std::move(tag)), fixed(fixed), update(update), late(late)
    {
    }
    // A phase without work ends in the base call, just as it would for a component that does not
    // override the method.
    void FixedUpdate() override { fixed ? log.push_back(tag + ".Fixed") : Component::FixedUpdate(); }
    void Update() override
    {
        if (!update)
        {
            Component::Update();
            return;
        }
        log.push_back(tag + ".Update");
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void LateUpdate() override { late ? log.push_back(tag + ".Late") : Component::LateUpdate(); }
    Log& log;
    std::string tag;
    bool fixed, update, late;
    // Runs after the worker's own entry is logged, and only when the worker has update work. What
    // the hook switches or creates therefore comes after that entry; an empty hook is skipped.
    std::function<void()> onUpdate;
};

TEST(SceneFramePhases, EachPhaseCallsOnlyComponentsWithWorkThereInCreationOrder)
{
    Log log;
    Scene scene;
    SceneObject& object = scene.CreateObject("Car");
    object.AddComponent<PhaseWorker>(log, "a", true, false, true);
    object.AddComponent<PhaseWorker>(log, "b", false, true, false);
    object.AddComponent<PhaseWorker>(log, "c", true, true, true);
    for (int frame = 0; frame < 3; ++frame)
    {
        log.clear();
        // A frame of 0.02 s makes one physics step, so each Fixed entry appears once. Every
        // component finishes one phase before the next phase begins.
        scene.Frame(0.02f);
        EXPECT_EQ(log, (Log{"a.Fixed", "c.Fixed", "b.Update", "c.Update", "a.Late", "c.Late"})) << frame;
    }
}

TEST(SceneFramePhases, ComponentAddedDuringUpdateJoinsNextFrameAfterTheOlderOnes)
{
    Log log;
    Scene scene;
    SceneObject& object = scene.CreateObject("Spawner");
    auto& spawner = object.AddComponent<PhaseWorker>(log, "spawner", false, true, false);
    object.AddComponent<PhaseWorker>(log, "older", false, true, false);
    scene.Frame(0.0f);
    bool spawned = false;
    spawner.onUpdate = [&]
    {
        // exchange returns the old value, so the hook spawns on its first call only; otherwise
        // every frame would add one more worker.
        if (!std::exchange(spawned, true))
        {
            scene.CreateObject("Spawned").AddComponent<PhaseWorker>(log, "new", false, true, false);
        }
    };
    log.clear();
    scene.Frame(0.0f);
    // The new worker exists by now, but the update phase already under way does not take it in.
    EXPECT_EQ(log, (Log{"spawner.Update", "older.Update"}));
    log.clear();
    scene.Frame(0.0f);
    EXPECT_EQ(log, (Log{"spawner.Update", "older.Update", "new.Update"}));
}

TEST(SceneFramePhases, FailedBuildDuringUpdateLeavesNoComponentBehind)
{
    Log log;
    Scene scene;
    scene.GetTemplates().Register("Broken",
                                  [&](SceneObject& root)
                                  {
                                      // The component is attached before the build throws, and it
                                      // has work in all three phases, so a leftover would show up
                                      // in whichever phase still called it.
                                      root.AddComponent<PhaseWorker>(log, "broken", true, true, true);
                                      throw std::runtime_error("bad template");
                                  });
    auto& spawner =
        scene.CreateObject("Spawner").AddComponent<PhaseWorker>(log, "spawner", false, true, false);
    auto& after = scene.CreateObject("After").AddComponent<PhaseWorker>(log, "after", true, true, true);
    spawner.onUpdate = [&] { EXPECT_THROW(scene.Instantiate("Broken"), std::runtime_error); };
    scene.Frame(0.02f);
    // The hook is still set for the next frame, so the log compared below holds one frame with a
    // failing build and one frame without, four entries each.
    log.clear();
    scene.Frame(0.02f);
    spawner.onUpdate = nullptr;
    scene.Frame(0.02f);
    EXPECT_EQ(log, (Log{"after.Fixed", "spawner.Update", "after.Update", "after.Late", "after.Fixed",
                        "spawner.Update", "after.Update", "after.Late"}));
    scene.Destroy(after);
    // This frame carries out the removal, so its entries are cleared and only the frame after it
    // is compared.
    scene.Frame(0.02f);
    log.clear();
    scene.Frame(0.02f);
    EXPECT_EQ(log, (Log{"spawner.Update"}));
}

TEST(SceneFramePhases, SwitchedOffComponentsAreLeftOutAndComeBackInCreationOrder)
{
    Log log;
    Scene scene;
    SceneObject& first = scene.CreateObject("First");
    SceneObject& second = scene.CreateObject("Second");
    SceneObject& third = scene.CreateObject("Third");
    first.AddComponent<PhaseWorker>(log, "a", true, true, false);
    auto& b = second.AddComponent<PhaseWorker>(log, "b", true, true, false);
    third.AddComponent<PhaseWorker>(log, "c", true, true, false);
    scene.Frame(0.0f);

    // Two ways to switch off are mixed here: b by its own flag, c through its object. Both must
    // drop out of the fixed and the update phase alike.
    b.SetEnabled(false);
    third.SetActive(false);
    log.clear();
    scene.Frame(0.02f);
    EXPECT_EQ(log, (Log{"a.Fixed", "a.Update"}));

    // Switched back on in the other order, they still run in the order they were made.
    third.SetActive(true);
    b.SetEnabled(true);
    log.clear();
    scene.Frame(0.02f);
    EXPECT_EQ(log, (Log{"a.Fixed", "b.Fixed", "c.Fixed", "a.Update", "b.Update", "c.Update"}));
}

// One set of switches made in the middle of an update phase, with the calls expected in that frame
// and the following one.
struct SwitchCase
{
    std::string name;
    /// Worker 1 switches these workers (0..3), in this order, during its Update: on (true) or off; one
    /// switched on is off before the frame.
    std::vector<std::pair<int, bool>> switches;
    Log firstFrame, nextFrame; ///< the Update calls of the frame of the switches and of the next one
};

class SceneFramePhasesSwitch : public ::testing::TestWithParam<SwitchCase>
{
};

// Worker 1 makes the switches, so w0 has had its turn while w2 and w3 are still to come. A switch
// ahead of the running worker shows in the same frame; one behind it, or on itself, shows in the
// next.
TEST_P(SceneFramePhasesSwitch, SwitchDuringAPhaseTakesEffectWhereTheRunStands)
{
    const SwitchCase& c = GetParam();
    Log log;
    Scene scene;
    std::vector<PhaseWorker*> workers;
    for (int i = 0; i < 4; ++i)
    {
        workers.push_back(&scene.CreateObject("Worker").AddComponent<PhaseWorker>(
            log, "w" + std::to_string(i), false, true, false));
    }
    scene.Frame(0.0f);
    for (const auto& [worker, on] : c.switches)
    {
        // Sets the state opposite to the switch, so that the switch has something to change: {3,
        // true} starts the frame with w3 off.
        workers[static_cast<std::size_t>(worker)]->SetEnabled(!on);
    }
    bool switched = false;
    workers[1]->onUpdate = [&]
    {
        if (!std::exchange(switched, true))
        {
            for (const auto& [worker, on] : c.switches)
            {
                workers[static_cast<std::size_t>(worker)]->SetEnabled(on);
            }
        }
    };
    log.clear();
    scene.Frame(0.0f);
    EXPECT_EQ(log, c.firstFrame);
    log.clear();
    scene.Frame(0.0f);
    EXPECT_EQ(log, c.nextFrame);
}

const Log ALL = {"w0.Update", "w1.Update", "w2.Update", "w3.Update"};

// In "off behind then on ahead", w2 starts off. w0 has already logged when w1 switches it off, and
// w2 is on again before its turn, so the first frame is complete and only the next one lacks w0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFramePhasesSwitch,
    ::testing::Values(
        SwitchCase{"off ahead is skipped at once",
                   {{3, false}},
                   {"w0.Update", "w1.Update", "w2.Update"},
                   {"w0.Update", "w1.Update", "w2.Update"}},
        SwitchCase{"off behind keeps the rest", {{0, false}}, ALL, {"w1.Update", "w2.Update", "w3.Update"}},
        SwitchCase{"off itself keeps the rest", {{1, false}}, ALL, {"w0.Update", "w2.Update", "w3.Update"}},
        SwitchCase{"on ahead runs at once", {{3, true}}, ALL, ALL},
        SwitchCase{
            "on behind waits for the next frame", {{0, true}}, {"w1.Update", "w2.Update", "w3.Update"}, ALL},
        SwitchCase{"off behind then on ahead",
                   {{0, false}, {2, true}},
                   ALL,
                   {"w1.Update", "w2.Update", "w3.Update"}},
        SwitchCase{"off itself then on behind",
                   {{1, false}, {0, true}},
                   {"w1.Update", "w2.Update", "w3.Update"},
                   {"w0.Update", "w2.Update", "w3.Update"}},
        SwitchCase{"off ahead then on again", {{2, false}, {2, true}}, ALL, ALL}),
    TestSupport::CaseName{});

} // namespace
} // namespace Engine
