#include "engine/http/HttpWorker.h"

#include "engine/http/HttpTransfer.h"

#include <mutex>
#include <stdexcept>

namespace Engine
{

namespace
{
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
} // namespace

HttpWorker::HttpWorker(HttpJobQueue& jobQueue, HttpResultQueue& resultQueue)
    : jobs(jobQueue), results(resultQueue)
{
    InitCurlOnce();
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (easy == nullptr || multi == nullptr)
    {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        throw std::runtime_error("could not create transfer handles");
    }
    thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker()
{
    thread.join();
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
}

void HttpWorker::Wake()
{
    curl_multi_wakeup(multi);
}

void HttpWorker::Run()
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
        if (response)
        {
            results.Push({job->Id, std::move(*response)});
        }
    }
}

} // namespace Engine
