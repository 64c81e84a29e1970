/*
 * Finds out again and again whether the network can be reached and writes the answer to the shared
 * connection state. Start launches one endless routine that probes, stores the result, waits and
 * repeats. With two or more addresses the first two are probed at once: a first answer that
 * succeeds settles it, while one that fails leads to a new probe of the other address. The routine
 * works through a plain pointer to this object, so the destructor stops it.
 */
#include "game/Core/ConnectionProbes.h"

#include "engine/core/Installed.h"
#include "engine/core/Scheduler.h"
#include "engine/http/HttpTask.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/AnalyticsSystems/AnalyticsService.h"
#include "game/Common/ConnectionState.h"
#include "game/Core/Pinger.h"

#include <spdlog/spdlog.h>

#include <array>
#include <memory>

namespace Tarvik::Core
{
namespace
{

// The limit is given in milliseconds. Dividing by a floating-point number keeps the fraction: 2500
// would become 2.5, not 2.
constexpr double PROBE_TIME_LIMIT = Pinger::TIMEOUT / 1000.0; // seconds

Engine::HttpRequest ProbeRequest(std::string echoServer)
{
    Engine::HttpRequest request;
    request.url = std::move(echoServer);
    request.timeLimit = PROBE_TIME_LIMIT;
    // A probe only needs to know that an answer came; a small cap keeps a large page from being read.
    request.maxResponseBytes = 256 * 1024;
    return request;
}

// Two probes sent together; whichever answers first decides the next step.
struct Race
{
    // Held through a shared_ptr that the answer callbacks copy, so an answer arriving after the
    // Race is gone still writes to live memory.
    struct Shared
    {
        std::array<bool, 2> done{};
        std::array<bool, 2> success{};
        // Index of the probe that answered first, or -1 while neither has.
        int first = -1;
    };

    explicit Race(Engine::HttpClient& client) : client(client) {}
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;
    ~Race()
    {
        // Neither answer is wanted any more once the probe has decided (or was stopped).
        for (const Engine::HttpRequestId id : ids)
        {
            client.Cancel(id);
        }
    }

    void Send(int index, std::string echoServer, double now)
    {
        ids[static_cast<std::size_t>(index)] = client.Send(
            ProbeRequest(std::move(echoServer)),
            [s = shared, index](const Engine::HttpResponse& response)
            {
                const auto slot = static_cast<std::size_t>(index);
                s->done[slot] = true;
                s->success[slot] = response.Success;
                // Only the first answer takes the place. If both arrive before the waiting routine
                // runs again, the earlier one still decides.
                if (s->first < 0)
                {
                    s->first = index;
                }
            },
            now);
    }

    Engine::HttpClient& client;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::array<Engine::HttpRequestId, 2> ids{};
};

} // namespace

ConnectionProbes::ConnectionProbes(Engine::Scheduler& scheduler, Engine::HttpClient& client,
                                   Common::ConnectionState& state, std::vector<std::string> echoServers)
    : scheduler(scheduler), client(client), state(state), echoServers(std::move(echoServers))
{
}

ConnectionProbes::~ConnectionProbes()
{
    // Must happen while the members still exist, since a suspended probe uses client, state and
    // echoServers when it resumes.
    scheduler.StopOwnedBy(this);
}

void ConnectionProbes::Start()
{
    if (echoServers.empty())
    {
        spdlog::info("[Pinger] No probe address configured; the game counts as connected");
        state.SetConnected(true);
        return;
    }
    // The game counts as disconnected until the first probe has finished.
    state.SetConnected(false);
    // The second argument marks this object as the routine's owner, which is what StopOwnedBy in
    // the destructor goes by.
    scheduler.Start(WorkerPingUpdater(this), this,
                    [](std::exception_ptr error)
                    {
                        try
                        {
                            // An exception_ptr cannot be read directly, so it is thrown again to
                            // get at the message.
                            std::rethrow_exception(error);
                        }
                        catch (const std::exception& e)
                        {
                            // The routine's top: the error is reported, and the flag keeps its last value.
                            if (Engine::Installed<AnalyticsSystems::AnalyticsService>::Get() != nullptr)
                            {
                                AnalyticsSystems::Analytics::ReportError("Pinger", "The probe loop stopped",
                                                                         &e);
                            }
                            else
                            {
                                spdlog::error("[Pinger] The probe loop stopped: {}", e.what());
                            }
                        }
                    });
}

Engine::Routine ConnectionProbes::WorkerPingUpdater(ConnectionProbes* self)
{
    for (;;)
    {
        co_await self->PingUpdate();
        // The wait begins when a probe has finished, so probes never overlap and a slow one pushes
        // the next back.
        co_await Engine::WaitRealtime(Pinger::UPDATE_TIME);
    }
}

Engine::Task<void> ConnectionProbes::PingUpdate()
{
    const bool connected = co_await Ping();
    state.SetConnected(connected);
    ++completedProbes;
}

Engine::Task<bool> ConnectionProbes::Ping()
{
    if (echoServers.empty())
    {
        co_return true;
    }
    if (echoServers.size() == 1)
    {
        co_return co_await PingServer(echoServers[0]);
    }
    // The inner block ends the Race before the second round, which cancels the slower request
    // instead of leaving it running beside the new probe to the same address.
    int other = 0;
    {
        Race race(client);
        const double now = scheduler.GetTime().UnscaledTime();
        race.Send(0, echoServers[0], now);
        race.Send(1, echoServers[1], now);
        const std::shared_ptr<Race::Shared> shared = race.shared;
        // Built outside the co_await expression: this compiler destroys a capturing lambda made inside one
        // twice.
        auto answered = Engine::WaitUntil([shared] { return shared->first >= 0; });
        co_await answered;
        const auto first = static_cast<std::size_t>(shared->first);
        if (shared->success[first])
        {
            co_return true;
        }
        // If address 1 fails first, address 0 is probed anew with a full time limit, whatever its
        // cancelled request would have said. A check can therefore take up to about two time
        // limits.
        other = shared->first == 0 ? 1 : 0;
    }
    // The first answer was a failure: a fresh probe of the other address decides.
    co_return co_await PingServer(echoServers[static_cast<std::size_t>(other)]);
}

// The address is taken by value so that the coroutine keeps its own copy while it is suspended.
Engine::Task<bool> ConnectionProbes::PingServer(std::string echoServer)
{
    try
    {
        const Engine::HttpResponse response =
            co_await Engine::HttpSend(client, ProbeRequest(std::move(echoServer)));
        co_return response.Success;
    }
    catch (const std::exception& error)
    {
        // A failure to send counts as no connection. Letting the exception through would end the
        // probe loop for good.
        spdlog::warn("[Pinger] A probe could not be sent: {}", error.what());
    }
    co_return false;
}

} // namespace Tarvik::Core
