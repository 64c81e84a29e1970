/*
 * Hands jobs from the pushing thread to the workers through one deque under one mutex, oldest
 * first. Close is final: nothing here reopens the queue.
 */
#include "engine/http/HttpJobQueue.h"

namespace Engine
{

void HttpJobQueue::Push(HttpJob job)
{
    {
        std::lock_guard lock(mutex);
        if (closed)
        {
            return;
        }
        jobs.push_back(std::move(job));
    }
    changed.notify_one();
}

std::optional<HttpJob> HttpJobQueue::Pop()
{
    std::unique_lock lock(mutex);
    // Testing the state under the lock catches a Push or Close that ran before the wait began, and
    // ignores spurious wake-ups.
    changed.wait(lock, [this] { return closed || !jobs.empty(); });
    if (closed)
    {
        return std::nullopt;
    }
    HttpJob job = std::move(jobs.front());
    jobs.pop_front();
    return job;
}

std::optional<HttpJob> HttpJobQueue::TryPop()
{
    std::lock_guard lock(mutex);
    if (closed || jobs.empty())
    {
        return std::nullopt;
    }
    HttpJob job = std::move(jobs.front());
    jobs.pop_front();
    return job;
}

void HttpJobQueue::Close()
{
    {
        std::lock_guard lock(mutex);
        closed = true;
        jobs.clear();
    }
    changed.notify_all();
}

} // namespace Engine
