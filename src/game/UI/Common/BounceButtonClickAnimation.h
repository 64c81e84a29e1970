#pragma once
// A button that shrinks while pressed and pulses while idle: every bouncePeriod seconds one bounce along
// bounceCurve (uniform scale, not relative to the original scale). The idle loop runs while the component
// is enabled and the button is not being pressed.

#include "game/UI/Common/ButtonClickAnimation.h"

namespace Tarvik::UI::Common
{

/// The idle bounce's settings (template fields).
struct BounceSettings
{
    Engine::AnimationCurve bounceCurve = Engine::AnimationCurve::Constant(0, 0, 1); ///< scale over seconds
    float bouncePeriod = 1.5f;  ///< pause between bounces, seconds
    bool reverseStates = false; ///< bounce first and pause afterwards, instead of pause first
};

class BounceButtonClickAnimation : public ButtonClickAnimation
{
public:
    /// The press animation of ButtonClickAnimation plus the idle bounce.
    BounceButtonClickAnimation(Engine::AnimationCurve animationCurve,
                               ObjectLink<Engine::UI::Selectable> button, BounceSettings settings)
        : ButtonClickAnimation(std::move(animationCurve), std::move(button)), settings(std::move(settings))
    {
    }

    /// True while the idle loop runs.
    bool IsBouncing() const { return currentBounceRoutine.IsRunning(); }

protected:
    /// Starts the idle loop.
    void OnEnable() override;
    /// A press begins: the idle loop stops.
    void StartAnimation() override;
    /// The release ended or the component was disabled: the loop starts again while active and enabled.
    void EndAnimation() override;

private:
    void RunBounceRoutine();
    Engine::Routine TickBounce();
    Engine::Routine TickBounceReversed();

    BounceSettings settings;
    Engine::RoutineHandle currentBounceRoutine;
};

} // namespace Tarvik::UI::Common
