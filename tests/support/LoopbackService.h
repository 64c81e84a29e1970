#pragma once
// A web service on 127.0.0.1 for tests of the services that talk to the network: it serves documents
// with version tags, and misbehaves on request (HTTP 500, garbage, an oversized body, an answer held
// back past any time limit, a redirect to another scheme), and can be pulled down and brought back on
// the same port. Its handlers run on its own threads.

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace TestSupport
{

/// How the service answers every path.
enum class Misbehaviour
{
    None,           ///< documents as set, 304 for a current If-None-Match, 404 for unknown paths
    Status500,      ///< "500 Internal Server Error"
    Garbage,        ///< 200 with bytes that are not JSON
    Oversized,      ///< 200 with a body of OVERSIZED_BYTES
    Hold,           ///< no answer until Release (or HOLD_LIMIT_SECONDS of real time)
    RedirectToFile, ///< 302 to a file: address
};

/// A free port of 127.0.0.1 with nobody listening: connections to it are refused.
inline int ClosedLoopbackPort()
{
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketId);
    return ntohs(address.sin_port);
}

/// "http://127.0.0.1:<closed port><path>": an address whose connection is refused.
inline std::string RefusedUrl(std::string_view path = "/")
{
    return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + std::string(path);
}

class LoopbackService
{
public:
    /// Size of the Oversized body.
    static constexpr std::size_t OVERSIZED_BYTES = 256 * 1024; ///< bytes
    /// Longest a held answer waits for Release.
    static constexpr double HOLD_LIMIT_SECONDS = 20; ///< seconds

    /// Listens on a free port of 127.0.0.1.
    LoopbackService() { Up(); }
    ~LoopbackService()
    {
        Release();
        Down();
    }
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    /// "http://127.0.0.1:<port><path>".
    std::string Url(std::string_view path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }
    /// Serves `body` as JSON at path under a new version tag.
    void SetDocument(const std::string& path, std::string body)
    {
        std::lock_guard lock(mutex);
        documents[path] = Document{std::move(body), "\"v" + std::to_string(++version) + "\""};
    }
    /// Version tag of the document at path.
    std::string Tag(const std::string& path) const
    {
        std::lock_guard lock(mutex);
        const auto found = documents.find(path);
        return found == documents.end() ? std::string() : found->second.tag;
    }
    /// How every later request is answered.
    void Misbehave(Misbehaviour value)
    {
        std::lock_guard lock(mutex);
        misbehaviour = value;
    }
    /// Requests that reached path so far.
    int Hits(const std::string& path) const
    {
        std::lock_guard lock(mutex);
        const auto found = hits.find(path);
        return found == hits.end() ? 0 : found->second;
    }
    /// The If-None-Match header of the last request to path, empty when it sent none.
    std::string LastIfNoneMatch(const std::string& path) const
    {
        std::lock_guard lock(mutex);
        const auto found = lastIfNoneMatch.find(path);
        return found == lastIfNoneMatch.end() ? std::string() : found->second;
    }
    /// Requests being held back now.
    int Holding() const
    {
        std::lock_guard lock(mutex);
        return holding;
    }
    /// Lets held requests answer (with 200 "late").
    void Release()
    {
        std::lock_guard lock(mutex);
        released = true;
        releasedChanged.notify_all();
    }
    /// Stops listening: connections are refused until Up.
    void Down()
    {
        if (server)
        {
            server->stop();
            listener.join();
            server.reset();
        }
    }
    /// Listens again, on the same port once it had one.
    void Up()
    {
        if (server)
        {
            return;
        }
        server = std::make_unique<httplib::Server>();
        server->set_keep_alive_max_count(1);
        server->Get(".*", [this](const httplib::Request& request, httplib::Response& response)
                    { Answer(request, response); });
        if (port == 0)
        {
            port = server->bind_to_any_port("127.0.0.1");
        }
        else if (!server->bind_to_port("127.0.0.1", port))
        {
            throw std::runtime_error("LoopbackService: port " + std::to_string(port) + " is taken");
        }
        if (port <= 0)
        {
            throw std::runtime_error("LoopbackService: could not bind 127.0.0.1");
        }
        listener = std::thread([s = server.get()] { s->listen_after_bind(); });
        while (!server->is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    struct Document
    {
        std::string body;
        std::string tag;
    };

    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        std::unique_lock lock(mutex);
        ++hits[request.path];
        lastIfNoneMatch[request.path] = request.get_header_value("If-None-Match");
        switch (misbehaviour)
        {
        case Misbehaviour::Status500:
            response.status = 500;
            response.set_content("Internal Server Error", "text/plain");
            return;
        case Misbehaviour::Garbage:
            response.set_content("\x01{not json at all", "application/json");
            return;
        case Misbehaviour::Oversized:
            response.set_content(std::string(OVERSIZED_BYTES, ' ') + "{}", "application/json");
            return;
        case Misbehaviour::Hold:
            ++holding;
            releasedChanged.wait_for(lock, std::chrono::duration<double>(HOLD_LIMIT_SECONDS),
                                     [this] { return released; });
            --holding;
            response.set_content("late", "text/plain");
            return;
        case Misbehaviour::RedirectToFile:
            response.set_redirect("file:///etc/hostname");
            return;
        case Misbehaviour::None:
            break;
        }
        const auto found = documents.find(request.path);
        if (found == documents.end())
        {
            response.status = 404;
            return;
        }
        response.set_header("ETag", found->second.tag);
        if (request.get_header_value("If-None-Match") == found->second.tag)
        {
            response.status = 304;
            return;
        }
        response.set_content(found->second.body, "application/json");
    }

    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable releasedChanged;
    bool released = false;
    int holding = 0;
    int version = 0;
    Misbehaviour misbehaviour = Misbehaviour::None;
    std::map<std::string, Document> documents;
    std::map<std::string, int> hits;
    std::map<std::string, std::string> lastIfNoneMatch;
};

} // namespace TestSupport
