#pragma once
// The popup the connection gate shows when an action needs the internet and the last probe found none:
// a no-internet picture and a retry button. A retry probes again (a loading picture, the button off);
// when the connection is back the popup closes and runs the gated action, otherwise it waits for the
// next retry. Closed by its close buttons, the action is not run.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "game/UI/Common/BasePopup.h"

#include <functional>

namespace Tarvik::UI
{

/// What the popup's template names besides the close buttons (template kind "NoInternetConnectionPopup").
struct NoInternetConnectionPopupLinks
{
    Common::ObjectLink<Engine::UI::Button> reconnectionButton; ///< probes again
    Engine::Ref<Engine::SceneObject> loadingIcon;              ///< shown while a probe runs
    Engine::Ref<Engine::SceneObject> noInternetIcon;           ///< shown while waiting for a retry
};

class NoInternetConnectionPopup : public Common::BasePopup
{
public:
    /// A popup on the objects its template named.
    NoInternetConnectionPopup(Common::PopupLinks popupLinks, NoInternetConnectionPopupLinks links)
        : BasePopup(std::move(popupLinks)), links(std::move(links))
    {
    }

    /// Shows the waiting state and keeps the action run after a successful retry.
    void Setup(std::function<void()> actionOnSuccessConnect);
    /// The waiting state: no-internet picture shown, loading picture hidden, retry button on.
    void RestoreView();
    /// The action a successful retry runs (set by the connection gate).
    void SetActionOnSuccessConnect(std::function<void()> action)
    {
        actionOnSuccessConnect = std::move(action);
    }
    /// True while a retry's probe runs.
    bool IsChecking() const { return checking; }

protected:
    /// Creation: the retry button is attached while the popup is enabled.
    void OnCreate() override;

private:
    void OnClickReconnectionButton();
    static Engine::Routine CheckConnection(NoInternetConnectionPopup* self);

    NoInternetConnectionPopupLinks links;
    std::function<void()> actionOnSuccessConnect;
    bool checking = false;
};

} // namespace Tarvik::UI
