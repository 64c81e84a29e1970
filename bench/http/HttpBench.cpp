// GET round trip on loopback, from Send until the callback runs in Pump (pumped in a tight loop).
// Ends with one line: "http: get <microseconds> us".

#include "engine/http/HttpClient.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{

constexpr std::size_t BODY_BYTES = 100;

// A server on 127.0.0.1 answering /get with a 100-byte body.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        server.Get("/get", [](const httplib::Request&, httplib::Response& response)
                   { response.set_content(std::string(BODY_BYTES, 'b'), "text/plain"); });
        // Headers and body go out in two writes; without this the second waits for a delayed ACK.
        server.set_tcp_nodelay(true);
        // Measures the client on a kept connection, not the server's reconnect policy.
        server.set_keep_alive_max_count(100000);
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0)
        {
            throw std::runtime_error("bench_http: could not bind 127.0.0.1");
        }
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer()
    {
        server.stop();
        listener.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/get"; }

private:
    httplib::Server server;
    std::thread listener;
    int port = 0;
};

void GetRoundTrip(benchmark::State& state)
{
    LoopbackServer server;
    Engine::HttpClient client;
    Engine::HttpRequest request;
    request.url = server.Url();
    for (auto _ : state)
    {
        bool done = false;
        bool success = false;
        client.Send(
            request,
            [&](const Engine::HttpResponse& response)
            {
                done = true;
                success = response.Success && response.Body.size() == BODY_BYTES;
            },
            0);
        while (!done)
        {
            client.Pump(0);
        }
        if (!success)
        {
            state.SkipWithError("request failed");
            break;
        }
    }
}
BENCHMARK(GetRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Shows the usual table and keeps the round-trip time for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports)
        {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
            {
                microseconds =
                    run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }
    double microseconds = -1;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.microseconds < 0)
    {
        std::printf("http: get failed\n");
        return 1;
    }
    std::printf("http: get %.1f us\n", reporter.microseconds);
    return 0;
}
