#pragma once
// The probe loop behind Pinger: every UPDATE_TIME seconds after the last probe ended, the configured
// addresses are asked for over the engine's HTTP client (each request limited to TIMEOUT milliseconds
// on the engine clock) and the connection flag is set from the answers. Probes are async tasks that
// never hold up a frame; they stop when this object goes.

#include "engine/core/Task.h"

#include <string>
#include <vector>

namespace Engine
{
class HttpClient;
class Scheduler;
} // namespace Engine
namespace Tarvik::Common
{
class ConnectionState;
}

namespace Tarvik::Core
{

class ConnectionProbes
{
public:
    /// Probes `echoServers` (element 0 a plain-http address, element 1 an https one; empty = none) and
    /// writes `state`. None of the three references is owned; all must outlive this object. The
    /// client must be pumped on the scene that owns `scheduler`.
    ConnectionProbes(Engine::Scheduler& scheduler, Engine::HttpClient& client, Common::ConnectionState& state,
                     std::vector<std::string> echoServers);
    /// Stops the loop and every probe still running; their requests are cancelled.
    ~ConnectionProbes();
    ConnectionProbes(const ConnectionProbes&) = delete;
    ConnectionProbes& operator=(const ConnectionProbes&) = delete;

    /// Starts the probe loop; its first probe starts at once and the flag is false until it ends.
    /// With no address listed there is nothing to ask, and the flag is set so that the game plays
    /// offline.
    void Start();
    /// One probe; the flag holds its result when the task ends.
    Engine::Task<void> PingUpdate();
    /// Probes that have ended so far, by the loop or by anyone else.
    int CompletedProbes() const { return completedProbes; }
    /// The probe addresses.
    const std::vector<std::string>& EchoServers() const { return echoServers; }

private:
    static Engine::Routine WorkerPingUpdater(ConnectionProbes* self);
    Engine::Task<bool> Ping();
    Engine::Task<bool> PingServer(std::string echoServer);

    Engine::Scheduler& scheduler;
    Engine::HttpClient& client;
    Common::ConnectionState& state;
    std::vector<std::string> echoServers;
    int completedProbes = 0;
};

} // namespace Tarvik::Core
