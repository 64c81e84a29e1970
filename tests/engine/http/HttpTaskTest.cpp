#include "engine/http/HttpTask.h"
#include "engine/core/Scene.h"
#include "engine/http/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Engine::Tests
{
namespace
{

Task<HttpResponse> Fetch(HttpClient* client, std::string url, double timeLimit)
{
    HttpRequest request;
    request.url = std::move(url);
    request.timeLimit = timeLimit;
    co_return co_await HttpSend(*client, std::move(request));
}

Routine FetchInto(HttpClient* client, std::string url, double timeLimit, std::optional<HttpResponse>* out,
                  std::thread::id* resumedOn)
{
    *out = co_await Fetch(client, std::move(url), timeLimit);
    *resumedOn = std::this_thread::get_id();
}

// Runs frames of 1/60 s, with a short real pause each, until done or about 10 s of real time.
template <typename Done> void RunUntil(Scene& scene, Done done)
{
    for (int i = 0; i < 1000 && !done(); ++i)
    {
        scene.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A loopback server, a client with one worker pumped by a scene, and what the fetching routine saw.
class HttpTasks : public ::testing::Test
{
protected:
    TestServer server;
    HttpClient client{1};
    Scene scene;
    HttpPump pump{scene, client};
    std::optional<HttpResponse> response;
    std::thread::id resumedOn;
};

TEST_F(HttpTasks, AwaitedRequestResumesOnTheMainThreadWithTheAnswer)
{
    scene.GetScheduler().Start(FetchInto(&client, server.Url("/hello"), 0, &response, &resumedOn));
    RunUntil(scene, [&] { return response.has_value(); });
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->Success);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(HttpTasks, TimeLimitCountsOnTheEngineClock)
{
    scene.GetScheduler().Start(FetchInto(&client, server.Url("/slow"), 0.5, &response, &resumedOn));
    for (int i = 0; i < 29; ++i)
    {
        scene.Frame(1.0f / 60.0f); // 29 frames: less than 0.5 s of engine time, however long they take
    }
    EXPECT_FALSE(response.has_value());
    for (int i = 0; i < 2; ++i)
    {
        scene.Frame(1.0f / 60.0f);
    }
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->Cancelled);
    EXPECT_TRUE(response->TimedOut);
    EXPECT_FALSE(response->Success);
    server.Release();
}

TEST_F(HttpTasks, StoppingTheTaskCancelsItsRequest)
{
    TaskHandle task =
        scene.GetScheduler().Start(FetchInto(&client, server.Url("/block"), 0, &response, &resumedOn));
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(client.PendingCount(), 1u);
    task.Stop();
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(client.PendingCount(), 0u) << "the cancelled request was delivered to nobody";
    EXPECT_FALSE(response.has_value());
    server.Release();
}

} // namespace
} // namespace Engine::Tests
