#pragma once
// Asynchronous HTTP for the frame loop: requests run on worker threads, callbacks run in Pump.

#include "engine/http/HttpJobQueue.h"
#include "engine/http/HttpResultQueue.h"
#include "engine/http/HttpTypes.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class HttpWorker;

/// Sends requests without blocking the caller and delivers each result exactly once, inside Pump.
/// Send, Cancel, Pump and PendingCount belong to one thread (the main thread).
class HttpClient
{
public:
    /// Starts the worker threads (1..64); std::out_of_range otherwise.
    explicit HttpClient(int workerThreads = 2);
    /// Cancels everything, joins the workers without waiting for slow servers; runs no callback.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Most requests waiting for their callback at once; beyond it a request is refused, not queued.
    static constexpr std::size_t MAX_PENDING_REQUESTS = 256; ///< requests

    /// Queues the request; `now` is the engine clock in seconds, the start of request.timeLimit.
    /// `onDone` (may be empty) runs in a later Pump. While MAX_PENDING_REQUESTS wait, the request is not
    /// sent: its callback gets Error "request queue full" and a warning is logged. Throws as
    /// CheckHttpRequest, or std::out_of_range for a non-finite `now`.
    HttpRequestId Send(HttpRequest request, HttpCallback onDone, double now);
    /// Cancels a request: its callback runs at the next Pump with Cancelled set; a queued request is
    /// never sent, a running one is aborted. Unknown or finished ids are ignored.
    void Cancel(HttpRequestId id);
    /// Frame phase: once per frame on the main thread. Runs the callbacks of finished requests in
    /// completion order, then cancels (TimedOut) requests whose time limit ran out at `now` seconds.
    /// Callbacks may call Send and Cancel.
    void Pump(double now);
    /// Requests whose callback has not run yet.
    std::size_t PendingCount() const { return pending.size(); }

private:
    struct Pending
    {
        HttpCallback onDone;
        double sentAt = 0;
        double timeLimit = 0;
        std::shared_ptr<std::atomic<bool>> cancelled;
        HttpMethod method = HttpMethod::Get;
        std::string logUrl;
    };

    void RaiseCancel(Pending& entry);
    void Deliver(HttpRequestId id, const HttpResponse& response);
    void CancelExpired(double now);

    HttpJobQueue jobs;
    HttpResultQueue results;
    std::vector<std::unique_ptr<HttpWorker>> workers;
    std::map<HttpRequestId, Pending> pending;
    std::deque<HttpResult> ready;
    HttpRequestId nextId = 1;
};

} // namespace Engine
