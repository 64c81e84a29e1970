#pragma once
// Makes a button shrink while it is pressed: the press plays a curve of scale factors forwards, the release
// plays it backwards from wherever it stands. It reacts to the pointer on its own object, in the pointer
// phase; its routines step once per frame.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/ui/PointerHandlers.h"
#include "game/UI/Common/ObjectLink.h"

namespace Engine::UI
{
class Selectable;
}

namespace Tarvik::UI::Common
{

class ButtonClickAnimation : public Engine::Component,
                             public Engine::UI::IPointerDownHandler,
                             public Engine::UI::IPointerUpHandler
{
public:
    /// The animation of button (a button or toggle; null for the one on this object) along animationCurve:
    /// scale factor over seconds; its last key's time is the length of the press.
    ButtonClickAnimation(Engine::AnimationCurve animationCurve, ObjectLink<Engine::UI::Selectable> button)
        : animationCurve(std::move(animationCurve)), button(std::move(button))
    {
    }

    /// A press: the press animation starts when the button is interactable.
    void OnPointerDown(const Engine::UI::PointerEventData& data) override;
    /// A release: plays back at once, or right after a press animation still running.
    void OnPointerUp(const Engine::UI::PointerEventData& data) override;

    /// Position on the curve, seconds; kept between presses.
    float ElapsedAnimation() const { return elapsedAnimation; }
    /// The local scale the object had when the component was created.
    const Engine::Vec3& OriginalLocalScale() const { return originalLocalScale; }

protected:
    /// Creation: remembers the local scale.
    void Awake() override;
    /// The scale goes back to the original; a waiting release is dropped; EndAnimation.
    void OnDisable() override;
    /// A press animation begins; empty here.
    virtual void StartAnimation() {}
    /// The release animation ended or the component was disabled; empty here.
    virtual void EndAnimation() {}

private:
    void RunRoutine(Engine::Routine routine);
    Engine::Routine RoutineAnimationDown();
    Engine::Routine RoutineAnimationUp();
    Engine::UI::Selectable* TheButton() const;

    Engine::AnimationCurve animationCurve;
    ObjectLink<Engine::UI::Selectable> button;
    Engine::Vec3 originalLocalScale{1};
    float elapsedAnimation = 0;
    Engine::RoutineHandle currentRoutine;
    bool isAnimatingDown = false;
    bool isAnimationUpWait = false;
};

} // namespace Tarvik::UI::Common
