#pragma once
// The base of every popup: a dialog made from a template on top of the current screen, opened and closed by
// its animation controller's bool "IsOpen", and destroyed by itself once its close animation has run back to
// the start of the show animation.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/BaseView.h"
#include "game/UI/Common/ObjectLink.h"

namespace Engine::UI
{
class Animator;
class Button;
} // namespace Engine::UI

namespace Tarvik::UI::Common
{

/// The objects every popup template names (paths inside the popup).
struct PopupLinks
{
    ObjectLink<Engine::UI::Button> closeButton;      ///< closes the popup
    ObjectLink<Engine::UI::Button> closeAreaButton;  ///< second close target, the darkened area around it
    ObjectLink<Engine::UI::Animator> popupAnimation; ///< plays the open and close animations
};

class BasePopup : public BaseView
{
public:
    /// The animation event, placed at the start of the show animation, that calls OnStartShowAnimationEvent.
    static constexpr const char* START_SHOW_ANIMATION_EVENT = "OnStartShowAnimationEvent";
    /// The bool parameter that opens (true) and closes (false) the popup.
    static constexpr const char* IS_OPEN_PARAMETER = "IsOpen";
    /// Hash of "IsOpen", computed once for the class.
    static int IsOpenParameterId();

    /// Raised by ClosePopup with the popup (the screen controller drops it from its open popups then).
    Engine::Event<BasePopup&> Closed;

    /// True from Show until ClosePopup.
    bool IsShow() const { return isShow; }
    /// Starts the open animation.
    virtual void Show();
    /// Starts the close animation and reports the close; the popup takes no input from now on.
    void ClosePopup();
    /// The close buttons' handler: detaches itself, plays the click sound, then ClosePopup. Subclasses run
    /// their own step first and then this one.
    virtual void CloseButtonOnClick();
    /// Called by the animation at the start of the show animation: destroys the popup when it is closing.
    virtual void OnStartShowAnimationEvent();

protected:
    /// A popup on the close buttons and animation its template named.
    explicit BasePopup(PopupLinks links) : links(std::move(links)) {}
    /// Creation (Awake): hooks the animation event, then the subclass's creation step.
    void Awake() override;
    /// The creation step of a subclass; empty here.
    virtual void OnCreate() {}
    /// The base enable step, the close buttons attached, then Show. std::invalid_argument when the template
    /// lacks one of its two close buttons.
    void OnEnable() override;
    /// The base disable step; the close buttons are detached too.
    void OnDisable() override;
    /// Update: a popup closed before its show animation moved off its start never crosses the start event
    /// again; it goes as soon as its animation rests there.
    void Update() override;

    /// The objects the template named.
    const PopupLinks& Links() const { return links; }

private:
    void DetachCloseButtons();
    void DestroySelf();

    PopupLinks links;
    bool isShow = false;
    Engine::Ref<Engine::UI::Button> attachedCloseButton;
    Engine::Ref<Engine::UI::Button> attachedCloseAreaButton;
    Engine::HandlerId closeButtonHandler = 0;
    Engine::HandlerId closeAreaButtonHandler = 0;
};

} // namespace Tarvik::UI::Common
