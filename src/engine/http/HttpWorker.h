#pragma once
// A thread that carries out queued requests one at a time on its own transfer handles.

#include "engine/http/HttpJobQueue.h"
#include "engine/http/HttpResultQueue.h"

#include <thread>

#include <curl/curl.h>

namespace Engine
{

/// Takes jobs from the shared queue, performs them and posts the results. Never runs user callbacks.
class HttpWorker
{
public:
    /// Starts the thread; both queues must outlive the worker.
    HttpWorker(HttpJobQueue& jobs, HttpResultQueue& results);
    /// Joins the thread: close the job queue and raise the running job's cancel flag first.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Interrupts the current transfer's wait so it sees a raised cancel flag now; any thread.
    void Wake();

private:
    void Run();

    HttpJobQueue& jobs;
    HttpResultQueue& results;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    std::thread thread;
};

} // namespace Engine
