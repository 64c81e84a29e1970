#pragma once
// Carries out queued requests: on the desktop a thread of its own, one request at a time on its own
// transfer handles; on the web the browser's fetch, started and aborted from the main thread.

#include "engine/http/HttpJobQueue.h"
#include "engine/http/HttpResultQueue.h"

#include <memory>

namespace Engine
{

/// Takes jobs from the shared queue, performs them and posts the results. Never runs user callbacks.
class HttpWorker
{
public:
    /// Starts the worker; both queues must outlive it.
    HttpWorker(HttpJobQueue& jobs, HttpResultQueue& results);
    /// Stops the worker: close the job queue and raise the running jobs' cancel flags first.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Makes the worker look at its jobs now: a transfer whose cancel flag is raised stops, and (on
    /// the web, where there is no thread waiting for them) queued jobs start. Any thread.
    void Wake();

private:
    /// The platform's transfer state (handles and thread, or the browser's requests in flight).
    struct Transfers;

    HttpJobQueue& jobs;
    HttpResultQueue& results;
    std::unique_ptr<Transfers> transfers;
};

} // namespace Engine
