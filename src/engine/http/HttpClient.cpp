#include "engine/http/HttpClient.h"

#include "engine/http/HttpLogUrl.h"
#include "engine/http/HttpRequestCheck.h"
#include "engine/http/HttpWorker.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <stdexcept>

namespace Engine
{

namespace
{
constexpr int MAX_WORKER_THREADS = 64;

HttpResponse CancelledResponse(bool timedOut)
{
    HttpResponse response;
    response.Cancelled = true;
    response.TimedOut = timedOut;
    return response;
}

const char* MethodName(HttpMethod method)
{
    return method == HttpMethod::Post ? "POST" : "GET";
}
} // namespace

HttpClient::HttpClient(int workerThreads)
{
    if (workerThreads < 1 || workerThreads > MAX_WORKER_THREADS)
    {
        throw std::out_of_range("HttpClient: workerThreads must be 1..64");
    }
    try
    {
        for (int i = 0; i < workerThreads; ++i)
        {
            workers.push_back(std::make_unique<HttpWorker>(jobs, results));
        }
    }
    catch (...)
    {
        jobs.Close();
        workers.clear();
        throw;
    }
}

HttpClient::~HttpClient()
{
    for (auto& [id, entry] : pending)
    {
        entry.cancelled->store(true);
    }
    jobs.Close();
    for (auto& worker : workers)
    {
        worker->Wake();
    }
    workers.clear();
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback onDone, double now)
{
    CheckHttpRequest(request);
    if (!std::isfinite(now))
    {
        throw std::out_of_range("HttpClient::Send: now must be finite");
    }
    const HttpRequestId id = nextId++;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    const bool full = pending.size() >= MAX_PENDING_REQUESTS;
    pending.emplace(id, Pending{std::move(onDone), now, request.timeLimit, cancelled, request.method,
                                UrlForLog(request.url)});
    if (full)
    {
        // A caller that sends faster than the network answers must hear of it, not grow the queue forever;
        // the refusal arrives like any other failure, in a later Pump.
        spdlog::warn("[Http] {} requests are waiting; {} {} is refused", MAX_PENDING_REQUESTS,
                     MethodName(request.method), UrlForLog(request.url));
        HttpResponse refused;
        refused.Error = "request queue full (" + std::to_string(MAX_PENDING_REQUESTS) + " waiting)";
        results.Push({id, std::move(refused)});
        return id;
    }
    jobs.Push({id, std::move(request), std::move(cancelled)});
    // A worker without a thread of its own (the web's) starts the job when woken.
    for (auto& worker : workers)
    {
        worker->Wake();
    }
    return id;
}

void HttpClient::Cancel(HttpRequestId id)
{
    auto it = pending.find(id);
    if (it == pending.end() || it->second.cancelled->load())
    {
        return;
    }
    RaiseCancel(it->second);
    // Through the result queue, so that it takes its place in completion order.
    results.Push({id, CancelledResponse(false)});
}

void HttpClient::Pump(double now)
{
    for (HttpResult& result : results.TakeAll())
    {
        ready.push_back(std::move(result));
    }
    // One at a time from a member queue: a throwing callback leaves the rest for the next Pump.
    while (!ready.empty())
    {
        HttpResult result = std::move(ready.front());
        ready.pop_front();
        Deliver(result.Id, result.Response);
    }
    CancelExpired(now);
}

void HttpClient::RaiseCancel(Pending& entry)
{
    entry.cancelled->store(true);
    for (auto& worker : workers)
    {
        worker->Wake();
    }
}

void HttpClient::Deliver(HttpRequestId id, const HttpResponse& response)
{
    auto it = pending.find(id);
    if (it == pending.end())
    {
        return;
    }
    // Once cancelled, only the cancelled result counts; a late real one is dropped.
    if (it->second.cancelled->load() && !response.Cancelled)
    {
        return;
    }
    HttpCallback onDone = std::move(it->second.onDone);
    if (!response.Error.empty())
    {
        spdlog::warn("[Http] {} {} failed: {}", MethodName(it->second.method), it->second.logUrl,
                     response.Error);
    }
    pending.erase(it);
    if (onDone)
    {
        onDone(response);
    }
}

void HttpClient::CancelExpired(double now)
{
    std::vector<HttpRequestId> expired;
    for (const auto& [id, entry] : pending)
    {
        if (entry.timeLimit > 0 && !entry.cancelled->load() && now - entry.sentAt >= entry.timeLimit)
        {
            expired.push_back(id);
        }
    }
    for (HttpRequestId id : expired)
    {
        auto it = pending.find(id);
        // An earlier callback may have cancelled it already.
        if (it == pending.end() || it->second.cancelled->load())
        {
            continue;
        }
        RaiseCancel(it->second);
        Deliver(id, CancelledResponse(true));
    }
}

} // namespace Engine
