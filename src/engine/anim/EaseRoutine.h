#pragma once
// A change spread over some seconds of scaled time as a routine, one step a frame, for the places that
// want a tween's timing from the scheduler's kept frames rather than a tween of their own.

#include "engine/core/Task.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine
{

/// Starts one frame from now: `begin()` reads the starting state and returns the step, which is then called
/// once a frame with the share of `duration` gone (0..1], the last call with 1; a duration of 0 or less
/// takes the whole step at once. Ends early, with no further step, once `alive()` is false after a frame.
template <typename Alive, typename Begin>
Routine EaseEachFrame(float duration, const Time* time, Alive alive, Begin begin)
{
    co_await NextFrame();
    if (!alive())
    {
        co_return;
    }
    auto step = begin();
    duration = std::max(0.0f, duration);
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        co_await NextFrame();
        if (!alive())
        {
            co_return;
        }
        elapsed += time->DeltaTime();
        step(std::min(1.0f, elapsed / duration));
    }
    if (duration <= 0.0f)
    {
        step(1.0f);
    }
}

} // namespace Engine
