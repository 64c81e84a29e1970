#pragma once
// A small HTTP server on 127.0.0.1 for the client tests, listening on its own thread.

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

namespace Engine::Tests
{

/// Routes: /hello, /status/<code>, /slow (answers after 3 s), /block (answers once released),
/// /big and /big-chunked (10 KiB), POST /echo, /hop/<n> (n redirects, then "landed"), /to-file,
/// /tagged (an ETag header) and /to-tagged (a redirect there).
class TestServer
{
public:
    /// Listens on a free port of 127.0.0.1.
    TestServer();
    /// Releases held answers and stops.
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    /// "http://127.0.0.1:<port><path>".
    std::string Url(std::string_view path) const;
    /// Requests that reached the path so far.
    int Hits(const std::string& path) const;
    /// Answers sent by /slow so far.
    int SlowAnswers() const;
    /// Answers sent by /block so far.
    int BlockAnswers() const;
    /// Lets /slow and /block answer now.
    void Release();

private:
    void Route();
    // Waits until Release or the limit, seconds.
    void Hold(double seconds);

    httplib::Server server;
    std::thread listener;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable releasedChanged;
    bool released = false;
    std::map<std::string, int> hits;
    int slowAnswers = 0;
    int blockAnswers = 0;
};

} // namespace Engine::Tests
