#pragma once
// Requests waiting for a worker thread.

#include "engine/http/HttpTypes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace Engine
{

/// One request handed to a worker, with the flag the main thread raises to cancel it.
struct HttpJob
{
    /// The request's id.
    HttpRequestId Id = 0;
    /// What to send.
    HttpRequest Request;
    /// Raised by the client on cancel, time limit or shutdown; the worker then drops or aborts the job.
    std::shared_ptr<std::atomic<bool>> Cancelled;
};

/// First-in first-out queue shared by the client (pushes) and its workers (pop, blocking or not).
class HttpJobQueue
{
public:
    /// Adds a job and wakes one waiting worker. Ignored once closed.
    void Push(HttpJob job);
    /// Waits for the next job; empty once the queue is closed (jobs still queued are dropped).
    std::optional<HttpJob> Pop();
    /// The next job without waiting; empty when none is queued or the queue is closed.
    std::optional<HttpJob> TryPop();
    /// Wakes every waiting worker for good.
    void Close();

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<HttpJob> jobs;
    bool closed = false;
};

} // namespace Engine
