#include "engine/http/HttpWorker.h"

#include "engine/http/HttpTypes.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Engine
{

// The browser carries out the requests: each queued job becomes one fetch, started from the main
// thread, and its callbacks (also on the main thread, between frames) post the result. The browser
// follows redirects and checks certificates itself; cancelling aborts the fetch.
struct HttpWorker::Transfers
{
    struct InFlight
    {
        HttpJob job;
        emscripten_fetch_t* fetch = nullptr;
    };

    /// What a fetch carries back to its callbacks; owner is cleared before the fetch is aborted, so
    /// the error callback the abort raises only frees it.
    struct Tag
    {
        Transfers* owner;
        HttpRequestId id;
    };

    HttpResultQueue* results = nullptr;
    std::map<HttpRequestId, InFlight> inFlight;

    static void OnSucceeded(emscripten_fetch_t* fetch) { Dispatch(fetch, true); }
    static void OnFailed(emscripten_fetch_t* fetch) { Dispatch(fetch, false); }
    static void Dispatch(emscripten_fetch_t* fetch, bool succeeded);

    void Start(HttpJob job);
    void Finish(emscripten_fetch_t* fetch, bool succeeded);
    void AbortCancelled();
    void AbortAll();
};

namespace
{

std::vector<std::pair<std::string, std::string>> ResponseHeaders(emscripten_fetch_t* fetch)
{
    std::vector<std::pair<std::string, std::string>> headers;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0)
    {
        return headers;
    }
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    for (char** entry = pairs; entry && entry[0] && entry[1]; entry += 2)
    {
        std::string value = entry[1];
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
        {
            value.pop_back();
        }
        headers.emplace_back(entry[0], std::move(value));
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return headers;
}

} // namespace

void HttpWorker::Transfers::Dispatch(emscripten_fetch_t* fetch, bool succeeded)
{
    auto* tag = static_cast<Tag*>(fetch->userData);
    if (tag->owner)
    {
        tag->owner->Finish(fetch, succeeded);
        return;
    }
    // An abort: emscripten_fetch_close calls this from inside itself and frees the fetch after.
    delete tag;
    fetch->userData = nullptr;
}

void HttpWorker::Transfers::Start(HttpJob job)
{
    const HttpRequest& request = job.Request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpMethod::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnSucceeded;
    attr.onerror = OnFailed;
    attr.timeoutMSecs = request.totalTimeoutMs > 0 ? static_cast<unsigned long>(request.totalTimeoutMs) : 0;
    // The header array is read when the fetch starts; these strings outlive that call.
    std::vector<const char*> headers;
    for (const auto& [name, value] : request.headers)
    {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    if (request.method == HttpMethod::Post)
    {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    const HttpRequestId id = job.Id;
    attr.userData = new Tag{this, id};
    auto& entry = inFlight[id];
    entry.job = std::move(job);
    entry.fetch = emscripten_fetch(&attr, entry.job.Request.url.c_str());
}

void HttpWorker::Transfers::Finish(emscripten_fetch_t* fetch, bool succeeded)
{
    auto* tag = static_cast<Tag*>(fetch->userData);
    auto it = inFlight.find(tag->id);
    if (it != inFlight.end())
    {
        const HttpRequest& request = it->second.job.Request;
        HttpResponse response;
        response.Status = fetch->status;
        const auto bytes = static_cast<std::size_t>(fetch->numBytes);
        if (bytes > request.maxResponseBytes)
        {
            response.Error = "response too large";
        }
        else if (fetch->status == 0)
        {
            // The browser tells a refused connection, a failed name lookup, a refused cross-origin
            // read and a timeout apart from none of the others.
            response.Error = "no response (connection failed, timed out or refused by the browser)";
        }
        else
        {
            response.Body.assign(fetch->data ? fetch->data : "", fetch->data ? bytes : 0);
            response.Headers = ResponseHeaders(fetch);
            response.Success = succeeded && fetch->status < 400;
        }
        results->Push({tag->id, std::move(response)});
        inFlight.erase(it);
    }
    delete tag;
    emscripten_fetch_close(fetch);
}

void HttpWorker::Transfers::AbortCancelled()
{
    for (auto it = inFlight.begin(); it != inFlight.end();)
    {
        if (it->second.job.Cancelled->load())
        {
            // The client has posted the cancelled result itself; the fetch only has to stop.
            emscripten_fetch_t* fetch = it->second.fetch;
            static_cast<Tag*>(fetch->userData)->owner = nullptr;
            it = inFlight.erase(it);
            emscripten_fetch_close(fetch);
        }
        else
        {
            ++it;
        }
    }
}

void HttpWorker::Transfers::AbortAll()
{
    for (auto& [id, entry] : inFlight)
    {
        static_cast<Tag*>(entry.fetch->userData)->owner = nullptr;
        emscripten_fetch_close(entry.fetch);
    }
    inFlight.clear();
}

HttpWorker::HttpWorker(HttpJobQueue& jobQueue, HttpResultQueue& resultQueue)
    : jobs(jobQueue), results(resultQueue), transfers(std::make_unique<Transfers>())
{
    transfers->results = &results;
}

HttpWorker::~HttpWorker()
{
    transfers->AbortAll();
}

void HttpWorker::Wake()
{
    transfers->AbortCancelled();
    while (std::optional<HttpJob> job = jobs.TryPop())
    {
        // A job cancelled while it waited in the queue is dropped without being sent.
        if (!job->Cancelled->load())
        {
            transfers->Start(std::move(*job));
        }
    }
}

} // namespace Engine
