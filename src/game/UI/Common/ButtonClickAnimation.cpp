/*
 * Plays one curve in both directions by moving a single time along it: the press adds frame time
 * up to the last key, the release subtracts it down to zero. Both routines share one handle, so
 * starting either stops the other, and elapsedAnimation survives the switch, so the new direction
 * goes on from the current position. A release that arrives during the press is only noted and
 * plays once the press has reached its end.
 */
#include "game/UI/Common/ButtonClickAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace Tarvik::UI::Common
{

void ButtonClickAnimation::Awake()
{
    // The routines multiply this fixed scale by the curve's factor, so factors do not compound:
    // 0.9 and then 0.8 give 0.8 of the original, not 0.72.
    originalLocalScale = GetTransform().LocalScale();
}

Engine::UI::Selectable* ButtonClickAnimation::TheButton() const
{
    Engine::UI::Selectable* linked = button.Get();
    return linked ? linked : GetSceneObject().GetComponent<Engine::UI::Selectable>();
}

void ButtonClickAnimation::OnPointerDown(const Engine::UI::PointerEventData&)
{
    isAnimatingDown = true;
    isAnimationUpWait = false;
    const Engine::UI::Selectable* target = TheButton();
    if (target != nullptr && target->IsInteractable())
    {
        RunRoutine(RoutineAnimationDown());
    }
}

void ButtonClickAnimation::OnPointerUp(const Engine::UI::PointerEventData&)
{
    if (!isAnimatingDown)
    {
        RunRoutine(RoutineAnimationUp());
    }
    else
    {
        isAnimationUpWait = true;
    }
}

void ButtonClickAnimation::OnDisable()
{
    currentRoutine.Stop();
    GetTransform().SetLocalScale(originalLocalScale);
    isAnimationUpWait = false;
    EndAnimation();
}

void ButtonClickAnimation::RunRoutine(Engine::Routine routine)
{
    currentRoutine.Stop();
    currentRoutine = StartRoutine(std::move(routine));
}

Engine::Routine ButtonClickAnimation::RoutineAnimationDown()
{
    StartAnimation();
    const float length = animationCurve.LastKeyTime();
    while (elapsedAnimation < length)
    {
        GetTransform().SetLocalScale(originalLocalScale * animationCurve.Evaluate(elapsedAnimation));
        elapsedAnimation += GetTime().DeltaTime();
        co_await Engine::NextFrame();
    }
    // Frame steps rarely land on the last key. With a length of 0.1 and steps of 0.04 the loop
    // draws 0, 0.04 and 0.08 and leaves at 0.12, so the end value is set here.
    GetTransform().SetLocalScale(originalLocalScale * animationCurve.LastKeyValue());
    isAnimatingDown = false;
    if (isAnimationUpWait)
    {
        // Started from inside this routine: the new one replaces it once this one has returned.
        RunRoutine(RoutineAnimationUp());
    }
}

Engine::Routine ButtonClickAnimation::RoutineAnimationUp()
{
    while (elapsedAnimation > 0)
    {
        GetTransform().SetLocalScale(originalLocalScale * animationCurve.Evaluate(elapsedAnimation));
        elapsedAnimation -= GetTime().DeltaTime();
        co_await Engine::NextFrame();
    }
    // The last step can pass zero, as 0.01 - 0.016 = -0.006; cutting it off makes the next press
    // start exactly at the curve's zero time.
    elapsedAnimation = std::max(elapsedAnimation, 0.0f);
    GetTransform().SetLocalScale(originalLocalScale * animationCurve.FirstKeyValue());
    EndAnimation();
}

} // namespace Tarvik::UI::Common
