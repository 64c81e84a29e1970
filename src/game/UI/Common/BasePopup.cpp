/*
 * Closing takes two steps: ClosePopup clears isShow and starts the animation backwards, and the
 * object is destroyed once the animation is back at its start, noticed by the start event or by
 * the check in Update. The start event also fires on opening, where isShow is still true and
 * nothing happens. A popup without an animator is destroyed within ClosePopup itself.
 */
#include "game/UI/Common/BasePopup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Core/SoundManager.h"

namespace Tarvik::UI::Common
{

int BasePopup::IsOpenParameterId()
{
    static const int id = Engine::UI::Animator::StringToHash(IS_OPEN_PARAMETER);
    return id;
}

void BasePopup::Awake()
{
    if (Engine::UI::Animator* animator = links.popupAnimation.Get())
    {
        animator->AddEventHandler(START_SHOW_ANIMATION_EVENT, [this] { OnStartShowAnimationEvent(); });
    }
    OnCreate();
}

void BasePopup::OnEnable()
{
    BaseView::OnEnable();
    const std::string owner = "Popup '" + GetSceneObject().Name() + "'";
    // Both buttons are looked up before either is attached, so a missing one throws without
    // leaving a close handler half wired.
    Engine::UI::Button& closeButton = links.closeButton.Require(owner, "closeButton", "Button");
    Engine::UI::Button& closeAreaButton = links.closeAreaButton.Require(owner, "closeAreaButton", "Button");
    DetachCloseButtons();
    attachedCloseButton = closeButton;
    attachedCloseAreaButton = closeAreaButton;
    closeButtonHandler = closeButton.Click.Add([this] { CloseButtonOnClick(); });
    closeAreaButtonHandler = closeAreaButton.Click.Add([this] { CloseButtonOnClick(); });
    Show();
}

void BasePopup::OnDisable()
{
    BaseView::OnDisable();
    DetachCloseButtons();
}

// May be called repeatedly: the references are cleared at the end, so OnDisable after a close
// click finds nothing left to remove.
void BasePopup::DetachCloseButtons()
{
    if (Engine::UI::Button* button = attachedCloseButton.Get())
    {
        button->Click.Remove(closeButtonHandler);
    }
    if (Engine::UI::Button* button = attachedCloseAreaButton.Get())
    {
        button->Click.Remove(closeAreaButtonHandler);
    }
    attachedCloseButton.Reset();
    attachedCloseAreaButton.Reset();
    closeButtonHandler = 0;
    closeAreaButtonHandler = 0;
}

void BasePopup::Show()
{
    isShow = true;
    if (Engine::UI::Animator* animator = links.popupAnimation.Get())
    {
        animator->SetBool(IsOpenParameterId(), true);
    }
}

void BasePopup::CloseButtonOnClick()
{
    // Detached before anything else, so a second click during the close animation cannot close the
    // popup again.
    DetachCloseButtons();
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    ClosePopup();
}

void BasePopup::ClosePopup()
{
    isShow = false;
    // The object stays on screen while it animates out; without this it would go on catching
    // clicks meant for what lies beneath.
    if (auto* group = GetSceneObject().GetComponent<Engine::UI::CanvasGroup>())
    {
        group->SetBlocksRaycasts(false);
    }
    Engine::UI::Animator* animator = links.popupAnimation.Get();
    if (animator != nullptr)
    {
        animator->SetBool(IsOpenParameterId(), false);
    }
    // Raised before any destruction is requested here, so handlers still receive a usable popup.
    Closed.Raise(*this);
    if (animator == nullptr)
    {
        // Without an animation nothing would ever call back; the popup goes at once.
        DestroySelf();
    }
}

void BasePopup::OnStartShowAnimationEvent()
{
    if (!isShow)
    {
        DestroySelf();
    }
}

void BasePopup::Update()
{
    if (isShow)
    {
        return;
    }
    const Engine::UI::Animator* animator = links.popupAnimation.Get();
    // A state must have been entered and come to rest at its start: at time 0.4 the popup waits,
    // at 0 and no longer playing it goes.
    if (animator != nullptr && !animator->StateName().empty() && !animator->IsPlaying() &&
        animator->NormalizedTime() <= 0)
    {
        DestroySelf();
    }
}

void BasePopup::DestroySelf()
{
    // The start event and Update can both arrive here for one close; the object is handed to the
    // scene for destruction once.
    if (!GetSceneObject().IsDestroyRequested())
    {
        GetScene().Destroy(GetSceneObject());
    }
}

} // namespace Tarvik::UI::Common
