/*
 * Single requests go through the client to a live server, and the tests check what the callback
 * receives: body, status, headers and error text. Most use Fetch, which sends and then pumps until
 * the answer is there; the first test and the queue test do these steps themselves to look at the
 * state in between. An HTTP error status leaves the error text empty, whereas a failed transfer, a
 * broken limit or a refused request fills it.
 */
#include "engine/core/Log.h"
#include "engine/http/HttpFixture.h"
#include "support/LoopbackService.h"

namespace Engine::Tests
{

using HttpClientTest = HttpFixture;

TEST_F(HttpClientTest, GetDeliversBodyOnlyInsidePumpOnThePumpingThread)
{
    HttpClient client;
    auto outcome = std::make_shared<Outcome>();
    client.Send(Get("/hello"), Record(outcome), 0);
    // A request counts as pending from Send until its callback has run, whether or not the server
    // has answered.
    EXPECT_EQ(client.PendingCount(), 1u);

    // WaitUntil does not pump, so even after the server has seen the request the callback must not
    // have run.
    ASSERT_TRUE(WaitUntil([&] { return server.Hits("/hello") == 1; }));
    EXPECT_EQ(outcome->calls, 0);
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome->calls > 0; }));

    EXPECT_EQ(outcome->calls, 1);
    // The callback records the thread it runs on; it has to be the one that pumps, so callbacks
    // need no locking against the code around the pump.
    EXPECT_EQ(outcome->thread, std::this_thread::get_id());
    EXPECT_TRUE(outcome->response.Success);
    EXPECT_EQ(outcome->response.Status, 200);
    EXPECT_EQ(outcome->response.Body, "hello");
    EXPECT_TRUE(outcome->response.Error.empty());
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, HttpErrorStatusFailsWithoutTransferError)
{
    HttpClient client;
    for (long status : {404L, 500L})
    {
        SCOPED_TRACE(status);
        const HttpResponse response = Fetch(client, Get("/status/" + std::to_string(status)));
        // The exchange itself worked, so the status and the server's body are still handed over;
        // only Success tells that the answer is an error.
        EXPECT_FALSE(response.Success);
        EXPECT_EQ(response.Status, status);
        EXPECT_TRUE(response.Error.empty());
        EXPECT_EQ(response.Body, "status " + std::to_string(status));
    }
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders)
{
    HttpClient client;
    HttpRequest request = Get("/echo");
    request.method = HttpMethod::Post;
    // The explicit length keeps the zero byte inside the body: 15 characters, the zero and "end"
    // make 19. Built from the plain literal, the string would stop at 15 and the test would no
    // longer show that bodies may be binary.
    request.body = std::string("lap=3&time=41.5\0end", 19);
    request.headers = {{"X-Probe", "derby"}, {"Content-Type", "application/octet-stream"}};

    const HttpResponse response = Fetch(client, request);
    EXPECT_TRUE(response.Success);
    EXPECT_EQ(response.Body, "probe=derby;body=" + request.body);
}

// The cap is inclusive: with a cap of 10 * 1024 the body is exactly that long and still fits. Over
// the cap the body comes back empty rather than cut short, so a caller cannot mistake a part for
// the whole.
TEST_F(HttpClientTest, ResponseOverTheCapFails)
{
    struct Case
    {
        const char* path;
        std::size_t cap;
        bool fits;
    };
    HttpClient client;
    for (const Case& c : {Case{"/big", 1024, false}, Case{"/big-chunked", 1024, false},
                          Case{"/big", 10 * 1024, true}, Case{"/big-chunked", 10 * 1024, true}})
    {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        HttpRequest request = Get(c.path);
        request.maxResponseBytes = c.cap;
        const HttpResponse response = Fetch(client, request);
        EXPECT_EQ(response.Success, c.fits);
        EXPECT_EQ(response.Error, c.fits ? "" : "response too large");
        EXPECT_EQ(response.Body.size(), c.fits ? c.cap : 0u);
    }
}

// /hop/5 still lands and /hop/6 does not, which pins the redirect limit from both sides. A file
// URL has to fail when asked for directly, not only when a redirect leads to it.
TEST_F(HttpClientTest, RedirectsFollowUpToTheLimitOverHttpOnly)
{
    struct Case
    {
        std::string url;
        bool success;
    };
    HttpClient client;
    for (const Case& c : {Case{server.Url("/hop/5"), true}, Case{server.Url("/hop/6"), false},
                          Case{server.Url("/to-file"), false}, Case{"file:///etc/hostname", false}})
    {
        SCOPED_TRACE(c.url);
        HttpRequest request;
        request.url = c.url;
        const HttpResponse response = Fetch(client, request);
        EXPECT_EQ(response.Success, c.success);
        EXPECT_EQ(response.Body, c.success ? "landed" : "");
        // Unlike a 404, a redirect or scheme that is refused counts as a transfer error and
        // carries a text.
        EXPECT_EQ(response.Error.empty(), c.success);
    }
}

TEST_F(HttpClientTest, HeadersAreThoseOfTheLastResponseAfterRedirects)
{
    HttpClient client;
    const HttpResponse response = Fetch(client, Get("/to-tagged"));
    ASSERT_TRUE(response.Success);
    EXPECT_EQ(FindHttpHeader(response, "etag"), "\"v1\"");
    // A header that the last response lacks reads as an empty string.
    EXPECT_EQ(FindHttpHeader(response, "X-Hop"), "") << "a header of the redirect itself";
}

TEST_F(HttpClientTest, RefusedConnectionIsLoggedWithoutQueryString)
{
    // Created before the request is sent, so that the warning is captured.
    LogCapture log;
    HttpClient client;
    HttpRequest request;
    request.url =
        "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/probe?token=hunter2";

    const HttpResponse response = Fetch(client, request);
    EXPECT_FALSE(response.Success);
    // No HTTP answer ever arrived, so the status stays 0 and the reason is in Error.
    EXPECT_EQ(response.Status, 0);
    EXPECT_FALSE(response.Error.empty());
    EXPECT_FALSE(response.Cancelled);
    EXPECT_TRUE(log.Contains("warning: [Http] GET http://127.0.0.1:"));
    // The error follows the path directly, so the query has been cut from the logged URL. Queries
    // can carry credentials, which must not end up in a log.
    EXPECT_TRUE(log.Contains("/probe failed: " + response.Error));
    EXPECT_FALSE(log.Contains("hunter2"));
}

} // namespace Engine::Tests

namespace Engine::Tests
{

// The bound covers every request not yet delivered, including those already at the server. With
// 256 allowed and 259 sent, indices 0 to 255 are accepted and 256 to 258 are refused.
TEST_F(HttpClientTest, BeyondTheQueueBoundARequestIsRefusedAndSaysSo)
{
    HttpClient client;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    // The one worker holds the first request at the server; everything after it waits in the queue.
    for (std::size_t i = 0; i < HttpClient::MAX_PENDING_REQUESTS + 3; ++i)
    {
        outcomes.push_back(std::make_shared<Outcome>());
        client.Send(Get("/block"), Record(outcomes.back()), 0);
    }
    const auto& last = outcomes.back();
    ASSERT_TRUE(PumpUntil(client, [&] { return last->calls > 0; }));
    for (std::size_t i = HttpClient::MAX_PENDING_REQUESTS; i < outcomes.size(); ++i)
    {
        EXPECT_EQ(outcomes[i]->calls, 1) << "request " << i;
        EXPECT_FALSE(outcomes[i]->response.Success);
        // The text spells out the number, so changing MAX_PENDING_REQUESTS means changing it here
        // too.
        EXPECT_EQ(outcomes[i]->response.Error, "request queue full (256 waiting)");
    }
    EXPECT_EQ(outcomes.front()->calls, 0) << "the queued requests are still waiting, not dropped";
    // Refused requests stop counting once their callbacks have run, which leaves just the accepted
    // ones.
    EXPECT_EQ(client.PendingCount(), HttpClient::MAX_PENDING_REQUESTS);
    server.Release();
}

} // namespace Engine::Tests
