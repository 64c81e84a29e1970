/*
 * Requests are given up at different stages against a live server: in flight, still queued,
 * already answered, from inside a callback and by destroying the client. Send hands a request to a
 * worker, and its callback runs only when the test pumps, so a cancellation also shows up at a
 * pump. The tests wait for the server's hit counter before they cancel, which proves that the
 * request has left the queue. Where the client has a single worker, a follow-up Fetch that
 * succeeds proves that this worker is free again.
 */
#include "engine/http/HttpFixture.h"

#include <vector>

namespace Engine::Tests
{

namespace
{
// A cancelled request reports no success but also no error text, so callers tell it from a failure
// by the flags. The exact count of one catches a callback that is lost as well as one that runs
// twice.
void ExpectCancelled(const Outcome& outcome, bool timedOut)
{
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.response.Cancelled);
    EXPECT_EQ(outcome.response.TimedOut, timedOut);
    EXPECT_FALSE(outcome.response.Success);
    EXPECT_TRUE(outcome.response.Error.empty());
}
} // namespace

using HttpCancelTest = HttpFixture;

// The limit counts in the time passed to Send and Pump, not in real time. Sent at 0 with a limit
// of 1, the request survives Pump(0.5) and ends at Pump(1.0), so reaching the limit is enough.
TEST_F(HttpCancelTest, EngineClockTimeLimitCancelsAndFreesTheWorker)
{
    HttpClient client(1);
    auto slow = std::make_shared<Outcome>();
    HttpRequest request = Get("/slow");
    request.timeLimit = 1;
    client.Send(request, Record(slow), 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Hits("/slow") == 1; }));

    client.Pump(0.5);
    EXPECT_EQ(slow->calls, 0);
    client.Pump(1.0);
    ExpectCancelled(*slow, true);
    EXPECT_EQ(client.PendingCount(), 0u);

    EXPECT_TRUE(Fetch(client, Get("/hello")).Success);
    // Served while the slow answer was still 3 s away: the worker had let go of it.
    EXPECT_EQ(server.SlowAnswers(), 0);
    EXPECT_EQ(slow->calls, 1);
}

TEST_F(HttpCancelTest, CancelInFlightDeliversAtNextPumpAndAbortsTheTransfer)
{
    HttpClient client(1);
    auto blocked = std::make_shared<Outcome>();
    const HttpRequestId id = client.Send(Get("/block"), Record(blocked), 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Hits("/block") == 1; }));

    client.Cancel(id);
    // Cancelling the same id again is harmless and must not add a second callback.
    client.Cancel(id);
    EXPECT_EQ(blocked->calls, 0);
    client.Pump(0);
    ExpectCancelled(*blocked, false);

    // One worker: this only gets through if the held request was given up.
    EXPECT_TRUE(Fetch(client, Get("/hello")).Success);
    EXPECT_EQ(server.BlockAnswers(), 0);

    // The server now finishes the abandoned answer. The Fetch after it pumps the client again, so
    // a late delivery would raise the call count above one.
    server.Release();
    ASSERT_TRUE(WaitUntil([&] { return server.BlockAnswers() == 1; }));
    EXPECT_TRUE(Fetch(client, Get("/status/204")).Success);
    EXPECT_EQ(blocked->calls, 1);
}

TEST_F(HttpCancelTest, CancelledWhileQueuedIsNeverSent)
{
    HttpClient client(1);
    auto blocked = std::make_shared<Outcome>();
    auto queued = std::make_shared<Outcome>();
    const HttpRequestId blockId = client.Send(Get("/block"), Record(blocked), 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Hits("/block") == 1; }));
    // The only worker is held by the first request, so this one cannot leave the queue before it
    // is cancelled.
    const HttpRequestId queuedId = client.Send(Get("/hello"), Record(queued), 0);

    client.Cancel(queuedId);
    client.Cancel(blockId);
    client.Pump(0);
    ExpectCancelled(*queued, false);
    ExpectCancelled(*blocked, false);

    EXPECT_TRUE(Fetch(client, Get("/status/204")).Success);
    EXPECT_EQ(server.Hits("/hello"), 0);
}

TEST_F(HttpCancelTest, CancelWinsOverAnAnswerNotYetDelivered)
{
    HttpClient client(1);
    auto outcome = std::make_shared<Outcome>();
    const HttpRequestId id = client.Send(Get("/hello"), Record(outcome), 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Hits("/hello") == 1; }));
    // Give the answer time to reach the result queue; the outcome is the same either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    client.Cancel(id);
    client.Pump(0);
    EXPECT_TRUE(Fetch(client, Get("/status/204")).Success);
    // Checked after the extra pumps of Fetch, so an answer delivered on top of the cancellation
    // would be noticed.
    ExpectCancelled(*outcome, false);
}

// Callbacks run inside Pump, so this calls Cancel and Send while the client is in the middle of
// delivering.
TEST_F(HttpCancelTest, CallbacksMaySendAndCancel)
{
    HttpClient client;
    std::vector<std::string> order;
    auto held = std::make_shared<Outcome>();
    const HttpRequestId heldId = client.Send(Get("/block"), Record(held), 0);
    client.Send(
        Get("/hello"),
        [&](const HttpResponse& first)
        {
            order.push_back("first " + first.Body);
            client.Cancel(heldId);
            client.Send(
                Get("/hop/1"), [&](const HttpResponse& second) { order.push_back("second " + second.Body); },
                0);
        },
        0);

    ASSERT_TRUE(PumpUntil(client, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first hello", "second landed"}));
    ExpectCancelled(*held, false);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpCancelTest, DestroyingTheClientDropsRequestsWithoutWaiting)
{
    auto outcome = std::make_shared<Outcome>();
    {
        HttpClient client(2);
        HttpRequest request = Get("/block");
        request.totalTimeoutMs = 0;
        // Three requests for two workers: two reach the server and the third stays queued, so the
        // destructor meets both kinds.
        for (int i = 0; i < 3; ++i)
        {
            client.Send(request, Record(outcome), 0);
        }
        ASSERT_TRUE(WaitUntil([&] { return server.Hits("/block") == 2; }));
    }
    EXPECT_EQ(outcome->calls, 0);
    // The server still holds both answers: the client did not wait for them.
    EXPECT_EQ(server.BlockAnswers(), 0);
}

} // namespace Engine::Tests
