/*
 * Drives coroutines as jobs, each a stack of frames whose top one runs. A suspending awaitable
 * reaches SetWait, which records what the frame waits for, or PushChild, which puts a child on
 * top. ResumeAfterPhysicsStep and ResumeFrameWaits walk the jobs, ask IsDue about the top frame's
 * wait and pass due jobs to Advance, which resumes frames until the job waits, ends or is stopped.
 * Finished records stay listed until Compact moves them to the spares, from which StartFrame
 * reuses them under a new generation.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine
{

// ---- awaitable plumbing ---------------------------------------------------------------------------

void PushChild(PromiseBase& parent, std::coroutine_handle<> child, PromiseBase& childPromise)
{
    Job* job = parent.job;
    // The child inherits the job before its first resume, because its own awaits reach the
    // scheduler through this pointer.
    childPromise.job = job;
    parent.wait = WaitState{};
    job->stack.push_back({child, &childPromise});
    job->childPushed = true;
}

void SetWait(PromiseBase& promise, WaitState wait)
{
    // Needs promise.job, which StartFrame or PushChild sets before the coroutine first runs.
    const Time& time = promise.job->scheduler->GetTime();
    wait.sinceFrame = time.FrameCount();
    wait.sincePhysicsStep = time.PhysicsStepCount();
    if (wait.kind == WaitState::Kind::ScaledTime)
    {
        // The relative seconds become a deadline when the coroutine suspends, not when the
        // awaitable is built: 2 seconds awaited at time 10 gives 12.
        wait.until += time.TimeSinceStart();
    }
    else if (wait.kind == WaitState::Kind::UnscaledTime)
    {
        wait.until += time.UnscaledTime();
    }
    promise.wait = std::move(wait);
}

Detail::WaitAwaitable WaitSeconds(double seconds)
{
    WaitState s = WaitState::Of(WaitState::Kind::ScaledTime);
    s.until = seconds;
    return {std::move(s)};
}

Detail::WaitAwaitable WaitRealtime(double seconds)
{
    WaitState s = WaitState::Of(WaitState::Kind::UnscaledTime);
    s.until = seconds;
    return {std::move(s)};
}

Detail::WaitAwaitable WaitUntil(std::function<bool()> condition)
{
    WaitState s = WaitState::Of(WaitState::Kind::Condition);
    s.condition = std::move(condition);
    return {std::move(s)};
}

Detail::WaitAwaitable WaitWhile(std::function<bool()> condition)
{
    WaitState s = WaitState::Of(WaitState::Kind::Condition);
    s.condition = [c = std::move(condition)] { return !c(); };
    return {std::move(s)};
}

// ---- handles ----------------------------------------------------------------------------------------

std::shared_ptr<Job> TaskHandle::Current() const
{
    auto j = job.lock();
    // A record reused for a later run has a higher generation, so a handle from run 0 gets null
    // once run 1 holds the record and cannot stop the wrong job.
    return j && j->generation == generation ? j : nullptr;
}

bool TaskHandle::IsRunning() const
{
    const auto j = Current();
    return j && !j->finished && !j->stopRequested;
}

void TaskHandle::Stop()
{
    if (const auto j = Current())
    {
        j->scheduler->Stop(*j);
    }
}

// ---- scheduler --------------------------------------------------------------------------------------

Scheduler::Scheduler(const Time& clock) : time(clock) {}

Scheduler::~Scheduler()
{
    // The stack holds raw coroutine handles, which free nothing by themselves, so unfinished
    // frames must be destroyed here.
    StopAll();
}

TaskHandle Scheduler::StartFrame(std::coroutine_handle<> root, PromiseBase& promise, const void* owner,
                                 std::function<void(std::exception_ptr)> onError)
{
    std::shared_ptr<Job> job;
    if (spareJobs.empty())
    {
        job = std::make_shared<Job>();
    }
    else
    {
        // A finished job's record: its new generation tells the handles of its earlier run apart.
        job = std::move(spareJobs.back());
        spareJobs.pop_back();
        const std::uint64_t generation = job->generation + 1;
        // The stack's storage is taken out before the record is reset and put back after, so its
        // capacity survives while the old owner, flags and error callback are dropped.
        std::vector<Job::Frame> stack = std::move(job->stack);
        stack.clear();
        *job = Job{};
        job->stack = std::move(stack);
        job->generation = generation;
    }
    job->scheduler = this;
    job->owner = owner;
    job->onError = std::move(onError);
    promise.job = job.get();
    job->stack.push_back({root, &promise});
    // Listed before it first runs, so that StopOwnedBy or StopAll called from within that run
    // finds it.
    jobs.push_back(job);
    Advance(*job);
    // The job may already have finished inside Advance; its handle then reports not running.
    return TaskHandle(job, job->generation);
}

void Scheduler::DestroyFrames(Job& job)
{
    // Only the root is owned by the job; each child frame is owned by the awaiting frame's Task
    // object and goes with it.
    if (!job.stack.empty())
    {
        job.stack.front().handle.destroy();
        job.stack.clear();
    }
    job.finished = true;
}

void Scheduler::Stop(Job& job)
{
    if (job.finished)
    {
        return;
    }
    // Running means that Advance is inside this job's resume, and a coroutine frame must not be
    // destroyed while it executes.
    if (job.running)
    {
        // A job that stops itself is destroyed once it suspends.
        job.stopRequested = true;
        return;
    }
    DestroyFrames(job);
}

void Scheduler::StopOwnedBy(const void* owner)
{
    for (std::size_t i = 0; i < jobs.size(); ++i)
    {
        if (jobs[i]->owner == owner)
        {
            Stop(*jobs[i]);
        }
    }
    // Does nothing when called from a coroutine resumed by a pass over the jobs; that pass
    // compacts when it ends.
    Compact();
}

void Scheduler::StopAll()
{
    for (std::size_t i = 0; i < jobs.size(); ++i)
    {
        Stop(*jobs[i]);
    }
    Compact();
}

void Scheduler::Advance(Job& job)
{
    job.running = true;
    while (!job.stack.empty())
    {
        // A copy, because the resumed coroutine may push a child and so reallocate the stack.
        Job::Frame top = job.stack.back();
        top.promise->wait = WaitState{};
        job.childPushed = false;
        top.handle.resume();
        // Tested before done(), so a job stopped during this resume neither continues its parent
        // nor reports an exception; its frames go after the loop.
        if (job.stopRequested)
        {
            break;
        }
        if (top.handle.done())
        {
            // Popping does not destroy a child's frame: the parent's Task still owns it and reads
            // the value or exception from its promise. With root, A and B stacked, B's end resumes
            // A.
            job.stack.pop_back();
            if (job.stack.empty())
            {
                // The root finished; an exception it let escape ends the job here, never the loop.
                if (top.promise->exception)
                {
                    if (job.onError)
                    {
                        job.onError(top.promise->exception);
                    }
                    else
                    {
                        try
                        {
                            std::rethrow_exception(top.promise->exception);
                        }
                        catch (const std::exception& e)
                        {
                            spdlog::error("A routine ended with an exception: {}", e.what());
                        }
                        catch (...)
                        {
                            spdlog::error("A routine ended with an unknown exception.");
                        }
                    }
                }
                // Destroyed only after the error was reported, since the exception is stored in
                // the promise inside this frame.
                top.handle.destroy();
                job.finished = true;
                break;
            }
            continue; // the parent resumes now and reads the child's result
        }
        if (job.childPushed)
        {
            continue; // a child was pushed: start it at once
        }
        break; // suspended on a wait
    }
    job.running = false;
    if (job.stopRequested && !job.finished)
    {
        DestroyFrames(job);
    }
}

bool Scheduler::IsDue(const WaitState& wait, bool physicsPhase) const
{
    using Kind = WaitState::Kind;
    // The two phases share no wait kind: a physics pass resumes only physics waits, and a frame
    // pass refuses them. A wait recorded at step 7 is due from step 8 on.
    if (physicsPhase)
    {
        return wait.kind == Kind::NextPhysicsStep && time.PhysicsStepCount() > wait.sincePhysicsStep;
    }
    switch (wait.kind)
    {
    case Kind::None:
        return true;
    case Kind::NextFrame:
        return time.FrameCount() > wait.sinceFrame;
    case Kind::NextPhysicsStep:
        return false;
    case Kind::ScaledTime:
        // The tolerance lets a wait end when the clock falls a hair short of the deadline, instead
        // of costing another frame.
        return time.TimeSinceStart() + TIME_TOLERANCE >= wait.until;
    case Kind::UnscaledTime:
        return time.UnscaledTime() + TIME_TOLERANCE >= wait.until;
    case Kind::Condition:
        // An empty condition, like a null signal below, is never due.
        return wait.condition && wait.condition();
    case Kind::Signal:
        return wait.signal && *wait.signal;
    }
    return false;
}

void Scheduler::ResumeAfterPhysicsStep()
{
    // Holds back Compact, which would shift the indices under this loop if a resumed coroutine
    // stopped other jobs.
    ++iterating;
    // Jobs started during the pass are appended past this count; they already ran to their first
    // suspension and are first checked in the next pass.
    const std::size_t count = jobs.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<Job> job = jobs[i];
        if (!job->finished && !job->stack.empty() && IsDue(job->stack.back().promise->wait, true))
        {
            Advance(*job);
        }
    }
    --iterating;
    Compact();
}

void Scheduler::ResumeFrameWaits()
{
    // Drained first, so that a signal set by a queued closure resumes its waiter in this same
    // pass.
    mainThread.Drain();
    ++iterating;
    const std::size_t count = jobs.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<Job> job = jobs[i];
        if (!job->finished && !job->stack.empty() && IsDue(job->stack.back().promise->wait, false))
        {
            Advance(*job);
        }
    }
    --iterating;
    Compact();
}

void Scheduler::Compact()
{
    if (iterating > 0)
    {
        return;
    }
    // The running jobs keep their order; the finished ones become spares.
    std::size_t kept = 0;
    // Stable compaction in place: with A, finished B and C, C moves to slot 1, kept ends at 2 and
    // the resize drops the emptied last slot.
    for (std::size_t i = 0; i < jobs.size(); ++i)
    {
        if (jobs[i]->finished)
        {
            spareJobs.push_back(std::move(jobs[i]));
        }
        else
        {
            if (kept != i)
            {
                jobs[kept] = std::move(jobs[i]);
            }
            ++kept;
        }
    }
    jobs.resize(kept);
}

std::size_t Scheduler::RunningCount() const
{
    // Finished jobs can still be listed until the next Compact, so the list's size would count too
    // many.
    return static_cast<std::size_t>(
        std::count_if(jobs.begin(), jobs.end(), [](const auto& j) { return !j->finished; }));
}

} // namespace Engine
