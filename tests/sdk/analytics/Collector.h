#pragma once
// A collector of analytics records on 127.0.0.1 that counts what it received by record id and
// misbehaves on request.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace Sdk::Analytics::Tests
{

/// How the collector answers a POST to /collect.
enum class CollectorMode
{
    Accept,      ///< records the ids and acknowledges the batch
    Refused,     ///< nobody listens on the port
    Slow,        ///< records the ids, then answers only after the client's time limit
    Hold,        ///< records the ids and holds the answer until Release (or the test's end)
    ServerError, ///< 500, nothing recorded
    Garbage,     ///< 200 with a login page instead of the acknowledgement, nothing recorded
    Redirect,    ///< 302 to an ftp:// address, nothing recorded
};

/// The loopback collector; its port stays the same when it goes down and up again.
class Collector
{
public:
    /// Listens on a free port of 127.0.0.1 in Accept mode.
    Collector();
    /// Releases held answers and stops.
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    /// "http://127.0.0.1:<port>/collect" followed by suffix.
    std::string Url(const std::string& suffix = "") const;
    /// Switches the mode; Refused takes the listener down, any other brings it back.
    void SetMode(CollectorMode mode);
    /// How often each record id arrived in a recorded request.
    std::map<std::string, int> Received() const;
    /// The records received, in their JSON form, in the order they came.
    std::vector<std::string> Bodies() const;
    /// Requests that reached the collector in any mode.
    int Requests() const;
    /// Lets held answers go.
    void Release();

private:
    void Up();
    void Down();
    void Handle(const httplib::Request& request, httplib::Response& response);
    void Note(const std::string& body, std::size_t* count);

    int port = 0;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    mutable std::mutex mutex;
    std::condition_variable releasedChanged;
    CollectorMode mode = CollectorMode::Accept;
    bool released = false;
    int requests = 0;
    std::map<std::string, int> received;
    std::vector<std::string> bodies;
};

} // namespace Sdk::Analytics::Tests
