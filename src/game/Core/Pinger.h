#pragma once
// The connection gate: actions that need the internet (starting a match, a rewarded video) run through
// InvokeOrShowNoInternetPopup. No probe runs yet, so the game counts as connected.

#include "engine/core/Event.h"

#include <functional>

namespace Tarvik::Core
{

class Pinger
{
public:
    /// Seconds between the end of one probe and the start of the next.
    static constexpr int UPDATE_TIME = 10; ///< seconds
    /// Time limit of one probe request.
    static constexpr int TIMEOUT = 5000; ///< milliseconds

    /// Raised after a reconnect from the no-internet popup succeeded.
    inline static Engine::Event<> ConnectionRestored;

    /// Result of the last probe.
    static bool IsConnected() { return isConnected; }
    /// Runs the action at once when connected; otherwise holds it back until the connection returns.
    static void InvokeOrShowNoInternetPopup(const std::function<void()>& actionOnSuccessConnect);

private:
    // Until the probe loop exists there is nothing that could find the connection missing, and gating
    // every match on an answer that never comes would lock the game.
    inline static bool isConnected = true;
};

} // namespace Tarvik::Core
