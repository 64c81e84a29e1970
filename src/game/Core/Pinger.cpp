#include "game/Core/Pinger.h"

#include "game/Core/ConnectionProbes.h"
#include "game/Core/IScreens.h"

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
    // A successful retry from the popup runs the action, then tells the services that the connection
    // is back (the remote configuration loads again).
    std::function<void()> onSuccess = [actionOnSuccessConnect]
    {
        if (actionOnSuccessConnect)
        {
            actionOnSuccessConnect();
        }
        if (Engine::Installed<Common::ConnectionState>::Get() != nullptr)
        {
            ConnectionRestored.Raise();
        }
    };
    IScreens* screens = Engine::Installed<IScreens>::Get();
    if (screens == nullptr || !screens->ShowNoInternetConnectionPopup(std::move(onSuccess)))
    {
        spdlog::warn("[Pinger] No internet connection, and no popup to say so; the action is not run.");
    }
}

} // namespace Tarvik::Core
