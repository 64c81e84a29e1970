#include "game/Core/Pinger.h"

#include "game/Core/ConnectionProbes.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Core
{

Engine::Task<void> Pinger::PingUpdate()
{
    co_await Engine::Installed<ConnectionProbes>::Require().PingUpdate();
}

void Pinger::InvokeOrShowNoInternetPopup(const std::function<void()>& actionOnSuccessConnect)
{
    if (IsConnected())
    {
        if (actionOnSuccessConnect)
        {
            actionOnSuccessConnect();
        }
        return;
    }
    spdlog::warn("[Pinger] No internet connection; the action waits for a reconnect.");
}

} // namespace Tarvik::Core
