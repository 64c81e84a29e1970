/*
 * Owns one thread and its pair of libcurl handles. The thread pops jobs, performs them one at a
 * time and pushes the responses, until Pop comes back empty because the queue was closed. The
 * constructor starts it last and the destructor joins it before freeing the handles, since the
 * thread uses both.
 */
#include "engine/http/HttpWorker.h"

#include "engine/http/HttpTransfer.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>
#include <thread>

namespace Engine
{

namespace
{
// call_once covers workers built on several threads at the same time; if the init throws, the next
// worker tries again.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                       {
                           throw std::runtime_error("the transfer library failed to start");
                       }
                   });
}

void Run(HttpJobQueue& jobs, HttpResultQueue& results, CURL* easy, CURLM* multi)
{
    while (std::optional<HttpJob> job = jobs.Pop())
    {
        // A job cancelled while it waited in the queue is dropped without being sent.
        if (job->Cancelled->load())
        {
            continue;
        }
        std::optional<HttpResponse> response;
        try
        {
            response = PerformHttpRequest(easy, multi, job->Request, *job->Cancelled);
        }
        catch (const std::exception& error)
        {
            // Out of memory while preparing the transfer: fail this request, keep the thread alive.
            response = HttpResponse{};
            response->Error = error.what();
        }
        // Empty means the job was cancelled during the transfer, and no result is posted for it.
        if (response)
        {
            results.Push({job->Id, std::move(*response)});
        }
    }
}
} // namespace

struct HttpWorker::Transfers
{
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    std::thread thread;
};

HttpWorker::HttpWorker(HttpJobQueue& jobQueue, HttpResultQueue& resultQueue)
    : jobs(jobQueue), results(resultQueue), transfers(std::make_unique<Transfers>())
{
    InitCurlOnce();
    transfers->easy = curl_easy_init();
    transfers->multi = curl_multi_init();
    if (transfers->easy == nullptr || transfers->multi == nullptr)
    {
        // The destructor doesn't run when the constructor throws, so the handles are freed here;
        // both cleanup calls accept null.
        curl_easy_cleanup(transfers->easy);
        curl_multi_cleanup(transfers->multi);
        throw std::runtime_error("could not create transfer handles");
    }
    transfers->thread =
        std::thread(Run, std::ref(jobs), std::ref(results), transfers->easy, transfers->multi);
}

HttpWorker::~HttpWorker()
{
    // Waits for Run to return, which happens only after the queue is closed.
    transfers->thread.join();
    curl_multi_cleanup(transfers->multi);
    curl_easy_cleanup(transfers->easy);
}

void HttpWorker::Wake()
{
    // libcurl allows this call from another thread while Run is polling the same handle.
    curl_multi_wakeup(transfers->multi);
}

} // namespace Engine
