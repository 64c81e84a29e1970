#pragma once
// Closures posted from any thread and run on the main thread in the scene's routine phase. Worker
// threads never touch coroutine handles; they post here.

#include <functional>
#include <mutex>
#include <vector>

namespace Engine
{

/// A mutex-guarded queue of closures drained once per frame on the main thread.
class MainThreadQueue
{
public:
    /// Adds a closure; callable from any thread.
    void Post(std::function<void()> work)
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(work));
    }

    /// Runs every closure posted before the call, in posting order (main thread only). Closures
    /// posted while draining run at the next drain.
    void Drain()
    {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(pending);
        }
        for (auto& work : batch)
        {
            work();
        }
    }

private:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

} // namespace Engine
