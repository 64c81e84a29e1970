/*
 * Runs one request on reusable libcurl handles and turns the outcome into a response.
 * PerformHttpRequest builds the header list, sets the options, then drives the multi handle in a
 * loop while libcurl calls back into OnHeader, OnBody and OnProgress. These callbacks share one
 * TransferState on the caller's stack, so it, the header list and the request must stay alive
 * until the handle is removed. The cancel flag is read in the loop, in the progress callback and
 * once more at the end.
 */
#include "engine/http/HttpTransfer.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

namespace
{

// Upper bound on one wait inside the transfer; a cancel wakes the wait earlier.
constexpr int POLL_LIMIT_MS = 1000;

struct TransferState
{
    const std::atomic<bool>& cancelled;
    std::size_t maxBytes;
    std::string body;
    bool tooLarge = false;
    std::vector<std::pair<std::string, std::string>> headers;
};

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// libcurl hands over one whole header line per call, and a return value other than the byte count
// aborts the transfer. A line with no colon, such as the blank one ending the headers, is skipped.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& state = *static_cast<TransferState*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/"))
    {
        // A status line starts the headers of the next response (after a redirect or a 100).
        state.headers.clear();
    }
    else if (const auto colon = line.find(':'); colon != std::string_view::npos)
    {
        state.headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    return bytes;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& state = *static_cast<TransferState*>(user);
    const std::size_t bytes = size * count;
    // The stored body never exceeds maxBytes, so the subtraction can't wrap, while adding the
    // sizes could. With a cap of 10 and 8 bytes held, a chunk of 3 is refused because 3 > 2.
    if (bytes > state.maxBytes - state.body.size())
    {
        state.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    state.body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TransferState*>(user)->cancelled.load() ? 1 : 0;
}

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

HeaderList BuildHeaders(const HttpRequest& request)
{
    HeaderList list;
    for (const auto& [name, value] : request.headers)
    {
        // "Name;" is how the transfer library sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (grown == nullptr)
        {
            throw std::bad_alloc();
        }
        // curl_slist_append returns the head of the list, which is the old pointer once there is
        // an entry. Without the release, reset would free the very list it now holds. When the
        // append fails, the old list is still owned here and is freed by the throw.
        list.release();
        list.reset(grown);
    }
    return list;
}

void Configure(CURL* easy, const HttpRequest& request, TransferState& state, curl_slist* headers)
{
    // The handle serves one request after another; the reset drops the options of the last one but
    // keeps live connections.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals, which are process-wide and don't suit worker threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request is never redirected onto plain http, where anyone on the way could answer.
    const bool secure = request.url.rfind("https://", 0) == 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, request.verifyTls ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, request.verifyTls ? 2L : 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Refuses early when the announced length is already over the cap; OnBody catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpMethod::Post)
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // libcurl keeps this pointer and doesn't copy the bytes; the size set above lets the body
        // hold NUL bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
}

// Drives the transfer until it ends; false when it was cancelled first.
bool Drive(CURLM* multi, const std::atomic<bool>& cancelled, CURLcode& code)
{
    while (!cancelled.load())
    {
        int running = 0;
        CURLMcode status = curl_multi_perform(multi, &running);
        if (status == CURLM_OK && running == 0)
        {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
            {
                if (message->msg == CURLMSG_DONE)
                {
                    code = message->data.result;
                }
            }
            return true;
        }
        if (status == CURLM_OK)
        {
            // Sleeps until there is socket activity, a curl_multi_wakeup or the limit is reached,
            // then the loop looks at the flag again.
            status = curl_multi_poll(multi, nullptr, 0, POLL_LIMIT_MS, nullptr);
        }
        if (status != CURLM_OK)
        {
            // A failure of the multi handle yields no message to read a code from, so one is set
            // here; true marks it as an error, not a cancel.
            code = CURLE_FAILED_INIT;
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<HttpResponse> PerformHttpRequest(CURL* easy, CURLM* multi, const HttpRequest& request,
                                               const std::atomic<bool>& cancelled)
{
    TransferState state{cancelled, request.maxResponseBytes, {}, false, {}};
    const HeaderList headers = BuildHeaders(request);
    Configure(easy, request, state, headers.get());

    CURLcode code = CURLE_FAILED_INIT;
    bool ended = true;
    if (curl_multi_add_handle(multi, easy) == CURLM_OK)
    {
        ended = Drive(multi, cancelled, code);
        // Removing the handle mid-transfer aborts it and closes its connection.
        curl_multi_remove_handle(multi, easy);
    }
    // Drive can also return true after a cancel, when OnProgress aborted the transfer or the flag
    // rose just as it ended; that still counts as cancelled.
    if (!ended || cancelled.load())
    {
        return std::nullopt;
    }

    HttpResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.Status);
    if (code == CURLE_OK)
    {
        // A 404 gives Success false yet keeps its body and headers, since the transfer itself
        // worked.
        response.Success = response.Status > 0 && response.Status < 400;
        response.Body = std::move(state.body);
        response.Headers = std::move(state.headers);
    }
    else if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    {
        response.Error = "response too large";
    }
    else
    {
        response.Error = curl_easy_strerror(code);
    }
    return response;
}

} // namespace Engine
