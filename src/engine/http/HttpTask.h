#pragma once
// HTTP for async tasks: `co_await HttpSend(client, request)` inside a Task resumes on the main thread
// with the response. HttpPump delivers the client's results once per frame (routine phase) on the
// scene's unscaled clock, which is also the clock of the request's time limit. Stopping the awaiting
// task cancels its request.

#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/http/HttpClient.h"

#include <memory>

namespace Engine
{

/// Pumps an HttpClient in frame step 6, before routines resume. Neither is owned.
class HttpPump : public ISceneSystem
{
public:
    HttpPump(Scene& scene, HttpClient& client) : scene(scene), client(client) { scene.AddSystem(*this); }
    ~HttpPump() override { scene.RemoveSystem(*this); }
    HttpPump(const HttpPump&) = delete;
    HttpPump& operator=(const HttpPump&) = delete;

    void FramePump() override { client.Pump(scene.GetTime().UnscaledTime()); }

private:
    Scene& scene;
    HttpClient& client;
};

/// The awaitable of one request; see HttpSend.
class HttpAwaitable
{
public:
    HttpAwaitable(HttpClient& client, HttpRequest request) : client(client), request(std::move(request)) {}
    HttpAwaitable(const HttpAwaitable&) = delete;
    HttpAwaitable& operator=(const HttpAwaitable&) = delete;
    ~HttpAwaitable()
    {
        // The task was stopped while waiting: nobody wants the answer any more.
        if (id != 0 && !*state->done)
        {
            client.Cancel(id);
        }
    }

    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> handle)
    {
        const double now = handle.promise().job->scheduler->GetTime().UnscaledTime();
        id = client.Send(
            std::move(request),
            [s = state](const HttpResponse& response)
            {
                s->response = response;
                *s->done = true;
            },
            now);
        SetWait(handle.promise(), WaitSignal(state->done).state);
    }
    HttpResponse await_resume() { return std::move(state->response); }

private:
    struct Shared
    {
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        HttpResponse response;
    };
    HttpClient& client;
    HttpRequest request;
    std::shared_ptr<Shared> state = std::make_shared<Shared>();
    HttpRequestId id = 0;
};

/// Sends a request and resumes the awaiting task with its response (cancelled and timed-out requests
/// resume too, with Success false). The client needs an HttpPump on the same scene.
inline HttpAwaitable HttpSend(HttpClient& client, HttpRequest request)
{
    return {client, std::move(request)};
}

} // namespace Engine
