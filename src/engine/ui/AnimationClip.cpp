/*
 * Stores an animation as tracks, each a curve or an eased tween, plus named events on the same
 * timeline. Adding a track or event extends the clip's length to cover it, and events are kept in
 * time order, which lets CollectEvents report them in the order playback passes them, forwards or
 * backwards.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::UI
{
namespace
{

float CheckSeconds(float seconds, const char* what)
{
    // The negated comparison also catches NaN; isfinite then refuses infinity.
    if (!(seconds >= 0) || !std::isfinite(seconds))
    {
        throw std::out_of_range(std::string("[Animator] ") + what + " must be zero or more seconds, got " +
                                std::to_string(seconds));
    }
    return seconds;
}

} // namespace

ClipTrack::ClipTrack(AnimatedProperty property, AnimationCurve curve, std::string path)
    : property(property), path(std::move(path)), usesCurve(true), curve(std::move(curve))
{
}

ClipTrack::ClipTrack(AnimatedProperty property, float from, float to, float duration, Ease ease, float delay,
                     std::string path)
    : property(property), path(std::move(path)), usesCurve(false), from(from), to(to),
      duration(CheckSeconds(duration, "tween duration")), delay(CheckSeconds(delay, "tween delay")),
      ease(ease)
{
}

float ClipTrack::Evaluate(float t) const
{
    if (usesCurve)
    {
        return curve.Evaluate(t);
    }
    if (t < delay)
    {
        return from;
    }
    // Tested before the division below, so a tween of zero duration jumps straight to its end
    // value once the delay is over.
    if (duration <= 0 || t >= delay + duration)
    {
        return to;
    }
    // From 0 to 10 with delay 0.5 and duration 2, time 1.5 gives progress (1.5 - 0.5) / 2 = 0.5,
    // hence 5 with a linear ease.
    return from + (to - from) * Engine::Evaluate(ease, (t - delay) / duration);
}

float ClipTrack::EndTime() const
{
    return usesCurve ? std::max(0.0f, curve.LastKeyTime()) : delay + duration;
}

AnimationClip& AnimationClip::AddCurve(AnimatedProperty property, AnimationCurve curve, std::string path)
{
    tracks.emplace_back(property, std::move(curve), std::move(path));
    length = std::max(length, tracks.back().EndTime());
    return *this;
}

AnimationClip& AnimationClip::AddTween(AnimatedProperty property, float from, float to, float duration,
                                       Ease ease, float delay, std::string path)
{
    tracks.emplace_back(property, from, to, duration, ease, delay, std::move(path));
    length = std::max(length, tracks.back().EndTime());
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name)
{
    CheckSeconds(time, "event time");
    // Inserts after events of equal time, so those keep the order in which they were added.
    const auto at = std::upper_bound(events.begin(), events.end(), time,
                                     [](float t, const ClipEvent& e) { return t < e.time; });
    events.insert(at, ClipEvent{time, std::move(name)});
    length = std::max(length, time);
    return *this;
}

AnimationClip& AnimationClip::SetLoop(bool value)
{
    loop = value;
    return *this;
}

// The start is left out unless includeFrom is set and the end is included, so adjoining steps do
// not report an event twice. With events at 0, 1 and 2, going from 0 to 1 gives the one at 1, and
// going back from 2 to 0 gives 1, then 0. Names are appended to out, which is not cleared. The
// loop flag plays no part, so a wrap has to be passed as separate ranges.
void AnimationClip::CollectEvents(float from, float to, bool includeFrom, std::vector<std::string>& out) const
{
    if (from <= to)
    {
        for (const ClipEvent& e : events)
        {
            if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to)
            {
                out.push_back(e.name);
            }
        }
        return;
    }
    for (auto it = events.rbegin(); it != events.rend(); ++it)
    {
        if ((it->time < from || (includeFrom && it->time == from)) && it->time >= to)
        {
            out.push_back(it->name);
        }
    }
}

} // namespace Engine::UI
