#pragma once
// Shared fixture of the HTTP client tests: a live server and ways to wait for answers.

#include "engine/http/HttpClient.h"
#include "engine/http/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Engine::Tests
{

/// What a callback saw; shared so that a late callback never writes to a finished test's stack.
struct Outcome
{
    int calls = 0;
    HttpResponse response;
    std::thread::id thread;
};

class HttpFixture : public ::testing::Test
{
protected:
    static constexpr auto DEADLINE = std::chrono::seconds(10);

    /// A GET request for a path on the test server.
    HttpRequest Get(std::string_view path) const
    {
        HttpRequest request;
        request.url = server.Url(path);
        return request;
    }

    /// A callback that records into `outcome`.
    static HttpCallback Record(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](const HttpResponse& response)
        {
            ++outcome->calls;
            outcome->response = response;
            outcome->thread = std::this_thread::get_id();
        };
    }

    /// Waits, without pumping, until `done` holds or the deadline passes.
    static bool WaitUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    /// Pumps at engine time `now` until `done` holds or the deadline passes.
    static bool PumpUntil(HttpClient& client, const std::function<bool()>& done, double now = 0)
    {
        return WaitUntil(
            [&]
            {
                client.Pump(now);
                return done();
            });
    }

    /// Sends and pumps until the callback ran; the response it got.
    static HttpResponse Fetch(HttpClient& client, HttpRequest request)
    {
        auto outcome = std::make_shared<Outcome>();
        client.Send(std::move(request), Record(outcome), 0);
        EXPECT_TRUE(PumpUntil(client, [&] { return outcome->calls > 0; })) << "no answer";
        return outcome->response;
    }

    TestServer server;
};

} // namespace Engine::Tests
