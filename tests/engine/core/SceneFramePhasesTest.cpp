#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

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
        if (!std::exchange(spawned, true))
        {
            scene.CreateObject("Spawned").AddComponent<PhaseWorker>(log, "new", false, true, false);
        }
    };
    log.clear();
    scene.Frame(0.0f);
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
                                      root.AddComponent<PhaseWorker>(log, "broken", true, true, true);
                                      throw std::runtime_error("bad template");
                                  });
    auto& spawner =
        scene.CreateObject("Spawner").AddComponent<PhaseWorker>(log, "spawner", false, true, false);
    auto& after = scene.CreateObject("After").AddComponent<PhaseWorker>(log, "after", true, true, true);
    spawner.onUpdate = [&] { EXPECT_THROW(scene.Instantiate("Broken"), std::runtime_error); };
    scene.Frame(0.02f);
    log.clear();
    scene.Frame(0.02f);
    spawner.onUpdate = nullptr;
    scene.Frame(0.02f);
    EXPECT_EQ(log, (Log{"after.Fixed", "spawner.Update", "after.Update", "after.Late", "after.Fixed",
                        "spawner.Update", "after.Update", "after.Late"}));
    scene.Destroy(after);
    scene.Frame(0.02f);
    log.clear();
    scene.Frame(0.02f);
    EXPECT_EQ(log, (Log{"spawner.Update"}));
}

} // namespace
} // namespace Engine
