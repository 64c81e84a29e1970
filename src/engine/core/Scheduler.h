#pragma once
// Runs routines and tasks: owns their coroutine frames and resumes them at the points of the frame
// that their awaitables name. Main thread only.

#include "engine/core/Coroutine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

class Time;

/// One running routine or task: a stack of coroutine frames, the root at the bottom.
struct Job
{
    struct Frame
    {
        std::coroutine_handle<> handle;
        PromiseBase* promise;
    };
    Scheduler* scheduler = nullptr;
    std::vector<Frame> stack;
    const void* owner = nullptr; ///< the component a routine belongs to, or null for a task
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool childPushed = false;
    std::uint64_t generation = 0; ///< counts the runs this record has held (records are reused)
    std::function<void(std::exception_ptr)> onError;
};

/// Handle to a running routine or task; empty or finished handles are harmless.
class TaskHandle
{
public:
    TaskHandle() = default;
    TaskHandle(std::weak_ptr<Job> j, std::uint64_t run) : job(std::move(j)), generation(run) {}
    /// True until the job finishes, fails or is stopped.
    bool IsRunning() const;
    /// Stops the job: its frames are destroyed (at once, or right after it suspends when it stops
    /// itself). Nothing of it runs afterwards.
    void Stop();

private:
    /// The job while this handle's run is its run (a finished job's record is reused for a later one).
    std::shared_ptr<Job> Current() const;

    std::weak_ptr<Job> job;
    std::uint64_t generation = 0;
};

/// A routine's handle, as returned by Component::StartRoutine.
using RoutineHandle = TaskHandle;

class Scheduler
{
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a task: it runs at once until its first suspension. owner (a component) or null.
    /// onError receives an exception that ends it; without one, the exception is logged.
    template <typename T>
    TaskHandle Start(Task<T> task, const void* owner = nullptr,
                     std::function<void(std::exception_ptr)> onError = nullptr)
    {
        auto handle = task.Release();
        if (!handle)
        {
            return {};
        }
        return StartFrame(handle, handle.promise(), owner, std::move(onError));
    }

    /// Stops every job that belongs to owner.
    void StopOwnedBy(const void* owner);
    /// Stops every job.
    void StopAll();
    /// Resumes jobs waiting for the physics step that just ran.
    void ResumeAfterPhysicsStep();
    /// Runs the main-thread queue, then resumes jobs whose frame, time, condition or signal is due.
    void ResumeFrameWaits();
    /// Jobs not finished yet.
    std::size_t RunningCount() const;
    /// Closures from worker threads, drained at the start of ResumeFrameWaits.
    MainThreadQueue& MainThread() { return mainThread; }
    /// The clock the waits are counted on.
    const Time& GetTime() const { return time; }

    void Stop(Job& job);

private:
    TaskHandle StartFrame(std::coroutine_handle<> root, PromiseBase& promise, const void* owner,
                          std::function<void(std::exception_ptr)> onError);
    void Advance(Job& job);
    bool IsDue(const WaitState& wait, bool physicsPhase) const;
    void DestroyFrames(Job& job);
    void Compact();

    const Time& time;
    std::vector<std::shared_ptr<Job>> jobs;
    /// Finished jobs' records, kept with their stack's storage for the next job started.
    std::vector<std::shared_ptr<Job>> spareJobs;
    MainThreadQueue mainThread;
    int iterating = 0;
};

} // namespace Engine
