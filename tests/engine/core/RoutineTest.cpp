/*
 * Runs coroutines on a Scene's scheduler and checks when they start, resume and end. A routine
 * runs at once up to its first wait; scene.Frame then resumes those whose wait is over, be it a
 * frame, a physics step, a time or a signal. Routines started through a component end with it,
 * while those started on the scheduler are ended through their handle. The coroutines report
 * through pointers to locals of the test, which must therefore outlive them.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

struct Host : Component
{
};

Routine CountFrames(std::vector<std::int64_t>* seen, const Time* time)
{
    for (int i = 0; i < 3; ++i)
    {
        seen->push_back(time->FrameCount());
        co_await NextFrame();
    }
    // Marks that the routine reached its end rather than being stopped at a wait.
    seen->push_back(-1);
}

TEST(Routines, RunAtOnceThenOncePerFrame)
{
    Scene scene;
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    std::vector<std::int64_t> seen;
    host.StartRoutine(CountFrames(&seen, &scene.GetTime()));
    // Before any frame the routine has already run up to its first wait, with the frame count at
    // 0.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0}));
    for (int i = 0; i < 4; ++i)
    {
        scene.Frame(0.016f);
    }
    // The third frame leaves the loop and adds -1; the fourth finds nothing left to resume.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2, -1}));
    EXPECT_EQ(scene.GetScheduler().RunningCount(), 0u);
}

// Counts one tick at the start and one for each resume, and ends only by being stopped.
Routine Forever(int* ticks)
{
    while (true)
    {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST(Routines, StopWhenObjectIsDeactivatedOrComponentDisabled)
{
    Scene scene;
    SceneObject& object = scene.CreateObject("Host");
    auto& host = object.AddComponent<Host>();
    int ticks = 0;
    host.StartRoutine(Forever(&ticks));
    scene.Frame(0.016f);
    EXPECT_EQ(ticks, 2);

    object.SetActive(false);
    scene.Frame(0.016f);
    object.SetActive(true);
    scene.Frame(0.016f);
    // One tick came from the start and one from the first frame. The frame after SetActive(true)
    // adds none.
    EXPECT_EQ(ticks, 2) << "a deactivated object's routines end and do not come back";

    RoutineHandle handle = host.StartRoutine(Forever(&ticks));
    EXPECT_TRUE(handle.IsRunning());
    host.SetEnabled(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(host.StartRoutine(Forever(&ticks)).IsRunning()) << "refused while disabled";
}

TEST(Routines, StopByHandleAndByDestroy)
{
    Scene scene;
    SceneObject& object = scene.CreateObject("Host");
    auto& host = object.AddComponent<Host>();
    int a = 0;
    int b = 0;
    RoutineHandle first = host.StartRoutine(Forever(&a));
    host.StartRoutine(Forever(&b));
    host.StopRoutine(first);
    scene.Frame(0.016f);
    // Stopped before the first frame, so only the run at its start counted.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    scene.Destroy(object);
    scene.Frame(0.016f);
    scene.Frame(0.016f);
    // Destroy does not end the routine on the spot: the next frame resumes it once more, and the
    // one after no longer does.
    EXPECT_EQ(b, 3) << "ran in the destroying frame, then stopped";
}

Routine WaitTwoSeconds(bool* done)
{
    co_await WaitSeconds(2.0);
    *done = true;
}

TEST(Routines, WaitSecondsCountsScaledTime)
{
    Scene scene;
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    bool done = false;
    host.StartRoutine(WaitTwoSeconds(&done));
    // Set after the wait has begun, so the wait must follow the scale as time passes rather than
    // fix its end in real time.
    scene.GetTime().SetTimeScale(0.5f);
    for (int i = 0; i < 150; ++i)
    {
        scene.Frame(0.02f); // 3 s of real time = 1.5 s scaled
    }
    EXPECT_FALSE(done);
    // At half speed each frame adds 0.01 s, so 52 more bring 1.5 s to 2.02 s.
    for (int i = 0; i < 52; ++i)
    {
        scene.Frame(0.02f); // just past 2 s scaled
    }
    EXPECT_TRUE(done);
}

Task<int> Child(int value)
{
    co_await NextFrame();
    co_return value * 2;
}

Task<int> SyncChild(int value)
{
    co_return value + 1;
}

Routine Parent(std::vector<int>* out)
{
    out->push_back(co_await Child(5));
    // Many children that finish without suspending must not grow the stack.
    int sum = 0;
    // Each child returns 1, so the sum is 100000. All of them finish within the frame that resumed
    // Parent.
    for (int i = 0; i < 100000; ++i)
    {
        sum += co_await SyncChild(0);
    }
    out->push_back(sum);
}

TEST(Routines, AwaitingAnotherTaskYieldsItsResult)
{
    Scene scene;
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    std::vector<int> out;
    host.StartRoutine(Parent(&out));
    EXPECT_TRUE(out.empty());
    scene.Frame(0.016f);
    // Child doubles 5 after its one-frame wait, and Parent goes on in that same frame.
    EXPECT_EQ(out, (std::vector<int>{10, 100000}));
}

Routine Throws(int* reached)
{
    co_await NextFrame();
    ++*reached;
    throw std::runtime_error("boom");
}

Task<int> ThrowingChild()
{
    throw std::logic_error("child failed");
    // Never reached, but it makes the function a coroutine, so the exception is thrown inside the
    // task and has to travel through co_await.
    co_return 0;
}

Routine CatchesChild(std::string* caught)
{
    try
    {
        co_await ThrowingChild();
    }
    catch (const std::logic_error& e)
    {
        *caught = e.what();
    }
}

TEST(Routines, ExceptionEndsTheTaskAndReachesItsHandlerNotTheLoop)
{
    Scene scene;
    int reached = 0;
    std::string reported;
    scene.GetScheduler().Start(Throws(&reached), nullptr,
                               [&](std::exception_ptr e)
                               {
                                   // An exception_ptr can only be read by throwing it again, hence
                                   // the nested try.
                                   try
                                   {
                                       std::rethrow_exception(e);
                                   }
                                   catch (const std::exception& ex)
                                   {
                                       reported = ex.what();
                                   }
                               });
    EXPECT_NO_THROW(scene.Frame(0.016f));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(reported, "boom");

    std::string caught;
    scene.GetScheduler().Start(CatchesChild(&caught));
    // No frame is needed: the child throws without waiting, so the routine ends inside Start.
    EXPECT_EQ(caught, "child failed");
}

Routine PhysicsWaiter(std::vector<std::string>* log)
{
    co_await NextPhysicsStep();
    log->push_back("after step");
}

// Logs when the scene calls it, so that the order relative to the routine can be read from one
// list. log must be set before the first frame, as it is used without a check.
struct StepLogger : Component
{
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override { log->push_back("update"); }
};

TEST(Routines, NextPhysicsStepResumesAfterTheWorldStep)
{
    std::vector<std::string> log;
    Scene scene;
    auto& logger = scene.CreateObject("Host").AddComponent<StepLogger>();
    logger.log = &log;
    logger.StartRoutine(PhysicsWaiter(&log));
    // A frame of 0.02 s holds exactly one physics step, so "fixed" appears once.
    scene.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "after step", "update"}));
}

// The flag is shared with the posted function, so it stays alive for whichever of the two finishes
// last.
Routine WaitForFlag(std::shared_ptr<bool> flag, bool* done)
{
    co_await WaitSignal(flag);
    *done = true;
}

TEST(Tasks, SignalFromMainThreadQueueResumesTheTask)
{
    Scene scene;
    auto flag = std::make_shared<bool>(false);
    bool done = false;
    TaskHandle task = scene.GetScheduler().Start(WaitForFlag(flag, &done));
    scene.Frame(0.016f);
    EXPECT_FALSE(done);
    // A worker thread would post this; the queue runs it on the main thread.
    scene.GetScheduler().MainThread().Post([flag] { *flag = true; });
    scene.Frame(0.016f);
    // The posted function and the waiting task both get their turn within this one frame.
    EXPECT_TRUE(done);
    EXPECT_FALSE(task.IsRunning());
}

Routine RealtimeDelay(bool* done)
{
    co_await WaitRealtime(1.0);
    *done = true;
}

TEST(Tasks, CancelledTaskNeverResumes)
{
    Scene scene;
    bool done = false;
    TaskHandle task = scene.GetScheduler().Start(RealtimeDelay(&done));
    task.Stop();
    scene.GetTime().SetTimeScale(0.0f); // realtime waits ignore the scale
    // 60 frames make 1.2 s of real time, enough for the wait to have ended had the task not been
    // stopped.
    for (int i = 0; i < 60; ++i)
    {
        scene.Frame(0.02f);
    }
    EXPECT_FALSE(done);

    TaskHandle second = scene.GetScheduler().Start(RealtimeDelay(&done));
    // 51 frames make 1.02 s, just past the one second waited for, though scaled time stands still.
    for (int i = 0; i < 51; ++i)
    {
        scene.Frame(0.02f);
    }
    EXPECT_TRUE(done) << "counted on unscaled engine time";
}

TEST(Routines, AHandleOfAnEndedRoutineNeverReachesTheRoutineStartedAfterIt)
{
    // The scheduler reuses an ended routine's record for the next one started: the old handle must
    // neither report the new routine as its own nor stop it.
    Scene scene;
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    std::vector<std::int64_t> seen;
    RoutineHandle ended = host.StartRoutine(CountFrames(&seen, &scene.GetTime()));
    for (int i = 0; i < 4; ++i)
    {
        scene.Frame(0.016f);
    }
    ASSERT_FALSE(ended.IsRunning());
    int ticks = 0;
    RoutineHandle next = host.StartRoutine(Forever(&ticks));
    EXPECT_FALSE(ended.IsRunning());
    // Has to do nothing: the routine behind this handle is over, and the newer one must go on
    // ticking.
    ended.Stop();
    scene.Frame(0.016f);
    EXPECT_TRUE(next.IsRunning());
    EXPECT_EQ(ticks, 2) << "ran at its start and in the next frame";
    next.Stop();
    EXPECT_FALSE(next.IsRunning());
}

TEST(Routines, ManyShortRoutinesOneAfterAnotherEachRunToTheirEnd)
{
    // Frames of ended routines are given to later ones: each later routine still starts from its own
    // fresh state.
    Scene scene;
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    for (int round = 0; round < 5; ++round)
    {
        // A new list each round. The routine keeps a pointer to it, so it must finish before the
        // round ends, which the four frames allow for.
        std::vector<std::int64_t> seen;
        host.StartRoutine(CountFrames(&seen, &scene.GetTime()));
        // Read after the start, but no frame lies between, so it equals the first count logged. It
        // grows by 4 each round: 0, 4, 8, 12, 16.
        const std::int64_t start = scene.GetTime().FrameCount();
        for (int i = 0; i < 4; ++i)
        {
            scene.Frame(0.016f);
        }
        EXPECT_EQ(seen, (std::vector<std::int64_t>{start, start + 1, start + 2, -1})) << "round " << round;
    }
    EXPECT_EQ(scene.GetScheduler().RunningCount(), 0u);
}

} // namespace
} // namespace Engine
