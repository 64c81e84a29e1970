#pragma once
// Finished responses on their way from the workers to the main thread.

#include "engine/http/HttpTypes.h"

#include <mutex>
#include <vector>

namespace Engine
{

/// One finished (or cancelled) request.
struct HttpResult
{
    /// The request's id.
    HttpRequestId Id = 0;
    /// Its response.
    HttpResponse Response;
};

/// Results in the order they were posted; workers push, the main thread takes them all at once.
class HttpResultQueue
{
public:
    /// Appends a result; any thread.
    void Push(HttpResult result);
    /// Everything posted so far, oldest first, leaving the queue empty.
    std::vector<HttpResult> TakeAll();

private:
    std::mutex mutex;
    std::vector<HttpResult> results;
};

} // namespace Engine
