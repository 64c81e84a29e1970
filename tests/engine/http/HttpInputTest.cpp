#include "engine/http/HttpClient.h"
#include "engine/http/HttpLogUrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace Engine::Tests
{

TEST(HttpInputTest, BadRequestsAreRejectedAndNothingIsQueued)
{
    struct Case
    {
        const char* what;
        std::function<void(HttpRequest&)> spoil;
        bool outOfRange;
    };
    const std::vector<Case> cases = {
        {"empty url", [](HttpRequest& r) { r.url.clear(); }, false},
        {"line break in url", [](HttpRequest& r) { r.url += "\r\nX-Evil: 1"; }, false},
        {"colon in header name",
         [](HttpRequest& r) {
             r.headers = {{"X-A: b", "c"}};
         },
         false},
        {"empty header name",
         [](HttpRequest& r) {
             r.headers = {{"", "c"}};
         },
         false},
        {"line break in header value",
         [](HttpRequest& r) {
             r.headers = {{"X-A", "b\r\nX-Evil: 1"}};
         },
         false},
        {"negative time limit", [](HttpRequest& r) { r.timeLimit = -1; }, true},
        {"NaN time limit", [](HttpRequest& r) { r.timeLimit = std::nan(""); }, true},
        {"negative connect timeout", [](HttpRequest& r) { r.connectTimeoutMs = -1; }, true},
        {"negative redirect count", [](HttpRequest& r) { r.maxRedirects = -1; }, true},
    };
    HttpClient client(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HttpRequest request;
        request.url = "http://127.0.0.1:9/";
        c.spoil(request);
        if (c.outOfRange)
        {
            EXPECT_THROW(client.Send(request, nullptr, 0), std::out_of_range);
        }
        else
        {
            EXPECT_THROW(client.Send(request, nullptr, 0), std::invalid_argument);
        }
        EXPECT_EQ(client.PendingCount(), 0u);
    }
    EXPECT_THROW(HttpClient(0), std::out_of_range);
}

TEST(HttpInputTest, LoggedUrlKeepsNoQueryOrCredentials)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1:8080/a/b?key=secret#part", "http://127.0.0.1:8080/a/b"},
        {"https://player:pass@example.test/p", "https://example.test/p"},
        {"https://example.test/p@q?x=1", "https://example.test/p@q"},
        {"https://example.test", "https://example.test"},
        {"http://example.test/a\tb", "http://example.test/a_b"},
        {"example.test/x?y", "example.test/x"},
    };
    for (const auto& [url, shown] : cases)
    {
        EXPECT_EQ(UrlForLog(url), shown) << url;
    }
}

} // namespace Engine::Tests
