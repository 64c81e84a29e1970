/*
 * Keeps one endless bounce loop going while the button is idle. A press stops it through
 * StartAnimation, and EndAnimation starts a fresh one once the release has played back.
 */
#include "game/UI/Common/BounceButtonClickAnimation.h"

#include "engine/core/SceneObject.h"
#include "game/Common/SceneExtensions.h"

namespace Tarvik::UI::Common
{

void BounceButtonClickAnimation::OnEnable()
{
    RunBounceRoutine();
}

void BounceButtonClickAnimation::StartAnimation()
{
    currentBounceRoutine.Stop();
}

void BounceButtonClickAnimation::EndAnimation()
{
    // The base class also calls this from OnDisable, so a loop is started only while the component
    // can run it.
    if (IsActiveAndEnabled())
    {
        RunBounceRoutine();
    }
    else
    {
        currentBounceRoutine.Stop();
    }
}

void BounceButtonClickAnimation::RunBounceRoutine()
{
    // Stopping first keeps two loops from writing the scale together. The new loop starts over:
    // with the default settings the next bounce comes 1.5 seconds later.
    currentBounceRoutine.Stop();
    currentBounceRoutine = StartRoutine(settings.reverseStates ? TickBounceReversed() : TickBounce());
}

Engine::Routine BounceButtonClickAnimation::TickBounce()
{
    for (;;)
    {
        co_await Engine::WaitSeconds(settings.bouncePeriod);
        co_await Tarvik::Common::SceneExtensions::Bounce(&GetTransform(), settings.bounceCurve);
    }
}

Engine::Routine BounceButtonClickAnimation::TickBounceReversed()
{
    for (;;)
    {
        co_await Tarvik::Common::SceneExtensions::Bounce(&GetTransform(), settings.bounceCurve);
        co_await Engine::WaitSeconds(settings.bouncePeriod);
    }
}

} // namespace Tarvik::UI::Common
