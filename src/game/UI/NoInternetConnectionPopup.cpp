/*
 * Lets the player retry a lost connection and then continues with the action given to Setup. A tap
 * starts CheckConnection, which shows the loading state, waits for a ping and either closes the
 * popup and runs the action or returns to the initial view through RestoreView.
 */
#include "game/UI/NoInternetConnectionPopup.h"

#include "engine/ui/Button.h"
#include "game/Core/Pinger.h"
#include "game/Core/SoundManager.h"

namespace Tarvik::UI
{

void NoInternetConnectionPopup::OnCreate()
{
    if (Engine::UI::Button* button = links.reconnectionButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { OnClickReconnectionButton(); });
    }
}

void NoInternetConnectionPopup::Setup(std::function<void()> action)
{
    actionOnSuccessConnect = std::move(action);
    RestoreView();
}

void NoInternetConnectionPopup::RestoreView()
{
    // Clearing the flag here lets the button work again both after a failed check and when the
    // popup is set up anew.
    checking = false;
    if (Engine::SceneObject* icon = links.loadingIcon.Get())
    {
        icon->SetActive(false);
    }
    if (Engine::SceneObject* icon = links.noInternetIcon.Get())
    {
        icon->SetActive(true);
    }
    if (Engine::UI::Button* button = links.reconnectionButton.Get())
    {
        button->SetInteractable(true);
    }
}

void NoInternetConnectionPopup::OnClickReconnectionButton()
{
    // A tap during a running check is ignored, so two pings cannot overlap, as is one while the
    // popup is not shown.
    if (checking || !IsShow())
    {
        return;
    }
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    // A routine of this component: it ends quietly when the popup is closed or destroyed meanwhile.
    StartRoutine(CheckConnection(this));
}

Engine::Routine NoInternetConnectionPopup::CheckConnection(NoInternetConnectionPopup* self)
{
    self->checking = true;
    if (Engine::UI::Button* button = self->links.reconnectionButton.Get())
    {
        button->SetInteractable(false);
    }
    if (Engine::SceneObject* icon = self->links.loadingIcon.Get())
    {
        icon->SetActive(true);
    }
    if (Engine::SceneObject* icon = self->links.noInternetIcon.Get())
    {
        icon->SetActive(false);
    }
    co_await Core::Pinger::PingUpdate();
    if (Core::Pinger::IsConnected())
    {
        // The loading icon and the disabled button stay as they are on success; the next Setup
        // restores them.
        self->checking = false;
        // The action may change screens; the popup is already on its way out by then.
        const std::function<void()> action = self->actionOnSuccessConnect;
        self->ClosePopup();
        if (action)
        {
            action();
        }
    }
    else
    {
        self->RestoreView();
    }
}

} // namespace Tarvik::UI
