/*
 * Runs a small HTTP server on its own thread and answers analytics uploads according to the
 * current mode. Tests change the mode and read the counters from their thread while the server's
 * threads handle requests, so one mutex guards the mode, the release flag and everything recorded.
 * Taking the server down and up again replaces the server object but keeps the port and the
 * records.
 */
#include "Collector.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

namespace Sdk::Analytics::Tests
{
namespace
{
// Past every time limit the tests give the uploader, short enough that a test never waits long for it.
constexpr auto SLOW_ANSWER = std::chrono::milliseconds(1500);
// A held answer goes by itself after this, so that a broken test cannot hang the run.
constexpr auto HOLD_LIMIT = std::chrono::seconds(30);
} // namespace

Collector::Collector()
{
    Up();
}

// Held answers must go first: stopping waits for running handlers, and one in Hold mode could
// otherwise delay it up to the hold limit.
Collector::~Collector()
{
    Release();
    Down();
}

std::string Collector::Url(const std::string& suffix) const
{
    return "http://127.0.0.1:" + std::to_string(port) + "/collect" + suffix;
}

void Collector::SetMode(CollectorMode newMode)
{
    {
        std::lock_guard lock(mutex);
        mode = newMode;
    }
    // The lock is released before this point because Down waits for handlers that need the same
    // mutex to finish.
    if (newMode == CollectorMode::Refused)
    {
        Down();
    }
    else if (!server)
    {
        Up();
    }
}

std::map<std::string, int> Collector::Received() const
{
    std::lock_guard lock(mutex);
    return received;
}

std::vector<std::string> Collector::Bodies() const
{
    std::lock_guard lock(mutex);
    return bodies;
}

int Collector::Requests() const
{
    std::lock_guard lock(mutex);
    return requests;
}

void Collector::Release()
{
    {
        std::lock_guard lock(mutex);
        // The flag is not reset, so after one release later requests in Hold mode are answered at
        // once.
        released = true;
    }
    releasedChanged.notify_all();
}

void Collector::Up()
{
    server = std::make_unique<httplib::Server>();
    server->set_keep_alive_timeout(1);
    server->Post("/collect", [this](const httplib::Request& request, httplib::Response& response)
                 { Handle(request, response); });
    // The first start takes any free port. Later starts bind the same one, so that addresses
    // already given to an uploader stay valid.
    if (port == 0)
    {
        port = server->bind_to_any_port("127.0.0.1");
    }
    else if (!server->bind_to_port("127.0.0.1", port))
    {
        throw std::runtime_error("Collector: could not bind its port again");
    }
    if (port <= 0)
    {
        throw std::runtime_error("Collector: could not bind 127.0.0.1");
    }
    listener = std::thread([this] { server->listen_after_bind(); });
    // stop() is ignored until the server runs, so wait for that before going on.
    while (!server->is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Collector::Down()
{
    if (server)
    {
        // The listening thread uses the server object, so it has to be stopped and joined before
        // the object is destroyed.
        server->stop();
        listener.join();
        server.reset();
    }
}

// The caller must hold the mutex. Parsing without exceptions yields a discarded value for bad
// JSON, which fails the object check and leaves the count unchanged.
void Collector::Note(const std::string& body, std::size_t* count)
{
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("records") || !json["records"].is_array())
    {
        return;
    }
    for (const auto& record : json["records"])
    {
        // A record that arrives twice raises its count to 2; one without an id is counted under
        // the empty string.
        ++received[record.value("id", std::string())];
        bodies.push_back(record.dump());
        ++*count;
    }
}

void Collector::Handle(const httplib::Request& request, httplib::Response& response)
{
    std::unique_lock lock(mutex);
    ++requests;
    std::size_t count = 0;
    switch (mode)
    {
    case CollectorMode::Accept:
    // A request already under way can still get here in Refused mode, since the mode changes
    // before the server stops.
    case CollectorMode::Refused:
        Note(request.body, &count);
        break;
    case CollectorMode::Slow:
        Note(request.body, &count);
        // The lock is given up during the sleep so that tests can read the counters and other
        // requests can be handled.
        lock.unlock();
        std::this_thread::sleep_for(SLOW_ANSWER);
        lock.lock();
        break;
    case CollectorMode::Hold:
        Note(request.body, &count);
        // Waiting releases the mutex, and the condition also covers a release that came before
        // this request.
        releasedChanged.wait_for(lock, HOLD_LIMIT, [this] { return released; });
        break;
    case CollectorMode::ServerError:
        response.status = 500;
        response.set_content("{\"error\":\"down for maintenance\"}", "application/json");
        return;
    case CollectorMode::Garbage:
        response.set_content("<html><body>Sign in to use the network</body></html>", "text/html");
        return;
    case CollectorMode::Redirect:
        response.set_redirect("ftp://127.0.0.1/collect");
        return;
    }
    response.set_content("{\"accepted\":" + std::to_string(count) + "}", "application/json");
}

} // namespace Sdk::Analytics::Tests
