#pragma once
// The connection gate: actions that need the internet (starting a match, a rewarded video) run through
// InvokeOrShowNoInternetPopup. The flag is kept by the probe loop (ConnectionProbes) that the app's
// wiring starts; the calls read the connection state, the probes and the screens the wiring installed.

#include "engine/core/Installed.h"
#include "engine/core/Task.h"
#include "game/Common/ConnectionState.h"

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
    inline static const Engine::InstalledEvent<Common::ConnectionState, Engine::Event<>,
                                               &Common::ConnectionState::ConnectionRestored>
        ConnectionRestored{};

    /// Result of the last probe.
    static bool IsConnected() { return Engine::Installed<Common::ConnectionState>::Require().IsConnected(); }
    /// One probe of the installed probe loop; the flag holds its result when the task ends.
    static Engine::Task<void> PingUpdate();
    /// Runs the action at once when connected (the last probe's result; no new probe is made). Otherwise
    /// shows the no-internet popup of the installed screens (Engine::Installed<IScreens>), whose successful
    /// retry runs the action and then raises ConnectionRestored.
    static void InvokeOrShowNoInternetPopup(const std::function<void()>& actionOnSuccessConnect);
};

} // namespace Tarvik::Core
