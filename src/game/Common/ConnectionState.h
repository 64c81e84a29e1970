#pragma once
// What the game knows about the internet connection: the result of the last probe and the reconnect
// notice. The app's wiring owns one; the connection gate (Pinger) and the analytics reports read it.

#include "engine/core/Event.h"

namespace Tarvik::Common
{

/// The connection flag and its event, owned by the wiring.
class ConnectionState
{
public:
    /// Raised after a reconnect from the no-internet popup succeeded.
    Engine::Event<> ConnectionRestored;

    /// Result of the last probe.
    bool IsConnected() const { return isConnected; }
    /// Records the result of a probe.
    void SetConnected(bool value) { isConnected = value; }

private:
    // Connected until a probe loop with addresses starts (it clears the flag until its first answer):
    // with no address to ask, gating every match on an answer that never comes would lock the game.
    bool isConnected = true;
};

} // namespace Tarvik::Common
