/*
 * Feeds frames of chosen lengths to a Scene and counts the FixedUpdate and Update calls that reach
 * a component, to show how frame time is turned into fixed steps.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

struct StepCounter : Component
{
    int steps = 0;
    int frames = 0;
    float stepDelta = 0;
    void FixedUpdate() override
    {
        ++steps;
        stepDelta = GetTime().DeltaTime();
    }
    void Update() override { ++frames; }
};

TEST(Clock, PhysicsStepsFollowScaledTimeInFixedSteps)
{
    Scene scene;
    auto& counter = scene.CreateObject("Counter").AddComponent<StepCounter>();
    for (int i = 0; i < 60; ++i)
    {
        scene.Frame(1.0f / 60.0f);
    }
    // Frames of 16.7 ms are shorter than a step, so time left over must carry into the next frame:
    // 60 frames give 50 steps.
    EXPECT_EQ(counter.frames, 60);
    EXPECT_EQ(counter.steps, 50); // one second of 0.02 s steps
    EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f) << "inside a step, frame time is the step";
    EXPECT_NEAR(scene.GetTime().TimeSinceStart(), 1.0, 1e-4);

    scene.GetTime().SetTimeScale(0.0f);
    scene.Frame(0.1f);
    EXPECT_EQ(counter.steps, 50) << "a paused clock runs no steps";
    EXPECT_NEAR(scene.GetTime().UnscaledTime(), 1.1, 1e-4);
}

TEST(Clock, OneLongFrameCatchesUpAtMostAThirdOfASecond)
{
    Scene scene;
    auto& counter = scene.CreateObject("Counter").AddComponent<StepCounter>();
    scene.Frame(5.0f);
    // The 5 s are cut to 0.333 s, and 0.333 / 0.02 = 16.65 leaves 16 whole steps.
    EXPECT_EQ(counter.steps, 16); // 0.333 s of 0.02 s steps
    EXPECT_NEAR(scene.GetTime().DeltaTime(), 0.333f, 1e-6f);
}

} // namespace
} // namespace Engine
