#pragma once
// Plain data of one HTTP exchange: what is asked for and what came back.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

/// The verbs the game needs.
enum class HttpMethod
{
    Get,
    Post
};

/// Names one request sent by an HttpClient; 0 never names a request.
using HttpRequestId = std::uint64_t;

/// One request: where to, what to send and how long to wait.
struct HttpRequest
{
    /// Get or Post.
    HttpMethod method = HttpMethod::Get;
    /// Absolute http:// or https:// address; other schemes fail with an error.
    std::string url;
    /// Sent as the request body for Post; ignored for Get.
    std::string body;
    /// Extra request headers as (name, value); names and values may not hold line breaks.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Seconds of the engine clock, 0 = none; counted from the `now` passed to Send. When it runs out
    /// Pump cancels the request (Cancelled and TimedOut set).
    double timeLimit = 0;
    /// Milliseconds allowed to connect, 0 = the transfer library's default.
    long connectTimeoutMs = 5000;
    /// Milliseconds allowed for the whole transfer on the wall clock, 0 = none.
    long totalTimeoutMs = 20000;
    /// Bytes of response body accepted; more fails with "response too large".
    std::size_t maxResponseBytes = 4 << 20;
    /// Redirects followed before failing.
    int maxRedirects = 5;
    /// Check the server's certificate and host name on https.
    bool verifyTls = true;
};

/// What came back for one request. Cancelled is never an error: Success false, Error empty.
struct HttpResponse
{
    /// Connection made, no HTTP error status (>= 400), no transfer error.
    bool Success = false;
    /// Last HTTP status received, 0 when none came.
    long Status = 0;
    /// Response body (kept for HTTP error statuses, empty after a transfer error).
    std::string Body;
    /// Short text of a transfer error (refused, DNS, TLS, oversized body, timeout); empty otherwise.
    std::string Error;
    /// Cancelled by Cancel or by the engine-clock time limit.
    bool Cancelled = false;
    /// Cancelled because the engine-clock time limit ran out.
    bool TimedOut = false;
    /// Headers of the last response received (after redirects), as (name, value) in arrival order.
    std::vector<std::pair<std::string, std::string>> Headers;
};

/// The value of the response's first header named `name` (any letter case), or empty.
std::string FindHttpHeader(const HttpResponse& response, std::string_view name);

/// Completion callback; runs inside HttpClient::Pump on the thread that calls Pump.
using HttpCallback = std::function<void(const HttpResponse&)>;

} // namespace Engine
