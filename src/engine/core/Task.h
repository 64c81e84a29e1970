#pragma once
// Timed routines and async tasks on C++20 coroutines, resumed by the scene's scheduler on the main
// thread. `Task<T>` is the coroutine type; a `Routine` (Task<void>) started by a component belongs to
// it and stops when the component is disabled or destroyed. A task awaited inside another runs as its
// child. Awaitables: NextFrame, NextPhysicsStep, WaitSeconds (scaled time), WaitRealtime (unscaled
// engine time), WaitUntil / WaitWhile (a condition checked once per frame), a child task, and a
// Signal completed from the main-thread queue (work finished on a worker thread).
//
// Rules for writing coroutines (g++ 12): never write a coroutine as a capturing lambda; take
// parameters by value (reference parameters dangle); after every co_await, re-check weak handles.

#include "engine/core/Coroutine.h"
#include "engine/core/FramePool.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Engine
{

class Scheduler;
struct Job;

/// What a suspended coroutine waits for; written by the awaitables, read by the scheduler.
struct WaitState
{
    enum class Kind
    {
        None,            ///< runs on at once (a child just pushed, or not started)
        NextFrame,       ///< the routine phase of a later frame
        NextPhysicsStep, ///< after a later physics step
        ScaledTime,      ///< scaled scene time reaches `until`
        UnscaledTime,    ///< unscaled scene time reaches `until`
        Condition,       ///< `condition` turns true (checked in the routine phase of each frame)
        Signal,          ///< `signal` is set (checked in the routine phase of each frame)
    };
    Kind kind = Kind::None;
    double until = 0;
    std::int64_t sinceFrame = 0;
    std::int64_t sincePhysicsStep = 0;
    std::function<bool()> condition;
    std::shared_ptr<const bool> signal;

    /// A wait of the given kind with nothing else set.
    static WaitState Of(Kind k)
    {
        WaitState w;
        w.kind = k;
        return w;
    }
};

/// Shared part of every task promise.
struct PromiseBase
{
    Job* job = nullptr;
    WaitState wait;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }

    // Frames come from the frame pool, so that starting a routine mid-match does not reach the heap.
    static void* operator new(std::size_t bytes) { return FramePool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { FramePool::Release(frame, bytes); }
};

/// Pushes a child coroutine on the job of the awaiting coroutine; defined in Task.cpp.
void PushChild(PromiseBase& parent, std::coroutine_handle<> child, PromiseBase& childPromise);
/// Marks the awaiting coroutine's wait; defined in Task.cpp.
void SetWait(PromiseBase& promise, WaitState wait);

template <typename T> class Task;

namespace Detail
{
template <typename T> struct Promise : PromiseBase
{
    std::optional<T> value;
    Task<T> get_return_object();
    template <typename U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};
template <> struct Promise<void> : PromiseBase
{
    Task<void> get_return_object();
    void return_void() {}
};
} // namespace Detail

/// A coroutine that the scheduler runs; it starts only when started by a component, run as a
/// service task, or awaited by another task.
template <typename T = void> class [[nodiscard]] Task
{
public:
    using promise_type = Detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    /// True when this object holds a coroutine.
    bool Valid() const { return static_cast<bool>(handle); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a task runs it as a child of the awaiting task and yields its result.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <typename P> void await_suspend(std::coroutine_handle<P> parent)
    {
        PushChild(parent.promise(), handle, handle.promise());
    }
    T await_resume()
    {
        if (handle.promise().exception)
        {
            std::rethrow_exception(handle.promise().exception);
        }
        if constexpr (!std::is_void_v<T>)
        {
            return std::move(*handle.promise().value);
        }
    }

private:
    void Destroy()
    {
        if (handle)
        {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

/// A timed routine: a task with no result.
using Routine = Task<void>;

namespace Detail
{
template <typename T> Task<T> Promise<T>::get_return_object()
{
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object()
{
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

/// Base of the simple awaitables: always suspends and records a wait.
struct WaitAwaitable
{
    WaitState state;
    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> h)
    {
        SetWait(h.promise(), std::move(state));
    }
    void await_resume() const noexcept {}
};
} // namespace Detail

/// Resumes in the routine phase of the next frame.
inline Detail::WaitAwaitable NextFrame()
{
    return {WaitState::Of(WaitState::Kind::NextFrame)};
}
/// Resumes right after the next physics step (its world step and callbacks).
inline Detail::WaitAwaitable NextPhysicsStep()
{
    return {WaitState::Of(WaitState::Kind::NextPhysicsStep)};
}
/// Resumes once this many seconds of scaled scene time have passed (at a frame's routine phase).
Detail::WaitAwaitable WaitSeconds(double seconds);
/// Resumes once this many seconds of unscaled engine time have passed.
Detail::WaitAwaitable WaitRealtime(double seconds);
/// Resumes at the first routine phase (this frame's included) that finds the condition true.
Detail::WaitAwaitable WaitUntil(std::function<bool()> condition);
/// Resumes at the first routine phase (this frame's included) that finds the condition false.
Detail::WaitAwaitable WaitWhile(std::function<bool()> condition);
/// Resumes at the first routine phase after the flag is set on the main thread.
inline Detail::WaitAwaitable WaitSignal(std::shared_ptr<const bool> flag)
{
    WaitState s = WaitState::Of(WaitState::Kind::Signal);
    s.signal = std::move(flag);
    return {std::move(s)};
}

} // namespace Engine
