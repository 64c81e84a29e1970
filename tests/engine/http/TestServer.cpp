#include "engine/http/TestServer.h"

#include <chrono>
#include <stdexcept>

namespace Engine::Tests
{

namespace
{
constexpr std::size_t BIG_BYTES = 10 * 1024;
// Long enough that no test waits for it, short enough that a broken client cannot hang the run.
constexpr double BLOCK_LIMIT = 30;
constexpr double SLOW_SECONDS = 3;
} // namespace

TestServer::TestServer()
{
    Route();
    server.set_keep_alive_timeout(1);
    server.set_tcp_nodelay(true);
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
    {
        throw std::runtime_error("TestServer: could not bind 127.0.0.1");
    }
    listener = std::thread([this] { server.listen_after_bind(); });
    // stop() is ignored until the server runs, so wait for that before going on.
    while (!server.is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestServer::~TestServer()
{
    Release();
    server.stop();
    listener.join();
}

std::string TestServer::Url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

int TestServer::Hits(const std::string& path) const
{
    std::lock_guard lock(mutex);
    auto it = hits.find(path);
    return it == hits.end() ? 0 : it->second;
}

int TestServer::SlowAnswers() const
{
    std::lock_guard lock(mutex);
    return slowAnswers;
}

int TestServer::BlockAnswers() const
{
    std::lock_guard lock(mutex);
    return blockAnswers;
}

void TestServer::Release()
{
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    releasedChanged.notify_all();
}

void TestServer::Hold(double seconds)
{
    std::unique_lock lock(mutex);
    releasedChanged.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return released; });
}

void TestServer::Route()
{
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response&)
        {
            std::lock_guard lock(mutex);
            ++hits[request.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response)
               { response.set_content("hello", "text/plain"); });
    server.Get(R"(/status/(\d+))",
               [](const httplib::Request& request, httplib::Response& response)
               {
                   response.status = std::stoi(request.matches[1]);
                   response.set_content("status " + std::string(request.matches[1]), "text/plain");
               });
    server.Get("/slow",
               [this](const httplib::Request&, httplib::Response& response)
               {
                   Hold(SLOW_SECONDS);
                   {
                       std::lock_guard lock(mutex);
                       ++slowAnswers;
                   }
                   response.set_content("slow", "text/plain");
               });
    server.Get("/block",
               [this](const httplib::Request&, httplib::Response& response)
               {
                   Hold(BLOCK_LIMIT);
                   {
                       std::lock_guard lock(mutex);
                       ++blockAnswers;
                   }
                   response.set_content("late", "text/plain");
               });
    server.Get("/big", [](const httplib::Request&, httplib::Response& response)
               { response.set_content(std::string(BIG_BYTES, 'x'), "text/plain"); });
    server.Get("/big-chunked",
               [](const httplib::Request&, httplib::Response& response)
               {
                   // No length announced: the client only finds out while reading.
                   response.set_chunked_content_provider("text/plain",
                                                         [](std::size_t offset, httplib::DataSink& sink)
                                                         {
                                                             if (offset >= BIG_BYTES)
                                                             {
                                                                 sink.done();
                                                                 return true;
                                                             }
                                                             const std::string chunk(1024, 'y');
                                                             return sink.write(chunk.data(), chunk.size());
                                                         });
               });
    server.Post("/echo",
                [](const httplib::Request& request, httplib::Response& response)
                {
                    response.set_content("probe=" + request.get_header_value("X-Probe") +
                                             ";body=" + request.body,
                                         "text/plain");
                });
    server.Get(R"(/hop/(\d+))",
               [](const httplib::Request& request, httplib::Response& response)
               {
                   const int left = std::stoi(request.matches[1]);
                   if (left == 0)
                   {
                       response.set_content("landed", "text/plain");
                       return;
                   }
                   response.set_redirect("/hop/" + std::to_string(left - 1));
               });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& response)
               { response.set_redirect("file:///etc/hostname"); });
    server.Get("/tagged",
               [](const httplib::Request&, httplib::Response& response)
               {
                   response.set_header("ETag", "\"v1\"");
                   response.set_content("tagged", "text/plain");
               });
    server.Get("/to-tagged",
               [](const httplib::Request&, httplib::Response& response)
               {
                   response.set_header("X-Hop", "1");
                   response.set_redirect("/tagged");
               });
}

} // namespace Engine::Tests
