/*
 * Plays clips as a small state machine driven by bool parameters. Update and Start both lead to
 * Enter when no state is current; from then on each Advance may switch state, moves `time`, writes
 * the track values and fires the crossed events, in that order. `current` and `time` hold the
 * playback position, and `atStart` remembers whether events at time zero are still owed. States
 * are referred to by index, so they must be added before a transition, a default or Play can name
 * them.
 */
#include "engine/ui/Animator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/AnimatedTarget.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Engine::UI
{
int Animator::StringToHash(std::string_view name)
{
    // The arithmetic is unsigned so that overflow wraps as the hash needs. Parameters are stored
    // under this id alone, so two names with the same hash would share one value.
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name)
    {
        hash = (hash ^ c) * 16777619u;
    }
    return static_cast<int>(hash);
}

int Animator::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::RequireState(std::string_view name) const
{
    const int index = IndexOf(name);
    if (index < 0)
    {
        throw std::invalid_argument("[Animator] no state named '" + std::string(name) + "'");
    }
    return index;
}

AnimatorState& Animator::AddState(std::string name, AnimationClip clip)
{
    // Checked before anything is added, so a duplicate name leaves the animator unchanged. States
    // are only ever appended, which keeps stored indices valid.
    if (IndexOf(name) >= 0)
    {
        throw std::invalid_argument("[Animator] a state named '" + name + "' already exists");
    }
    // The deque keeps references to earlier states valid as it grows; a vector would invalidate
    // those already returned.
    AnimatorState& state = states.emplace_back();
    state.name = std::move(name);
    state.clip = std::move(clip);
    return state;
}

void Animator::SetDefaultState(std::string_view name)
{
    defaultState = RequireState(name);
}

void Animator::AddTransition(AnimatorTransition transition)
{
    // Names are resolved here, so an unknown state throws before the list changes. An empty source
    // becomes -1, which TakeTransition reads as any state.
    Transition compiled{transition.from.empty() ? -1 : RequireState(transition.from),
                        RequireState(transition.to),
                        {},
                        transition.exitTime};
    for (const AnimatorCondition& condition : transition.conditions)
    {
        compiled.conditions.emplace_back(StringToHash(condition.parameter), condition.value);
    }
    transitions.push_back(std::move(compiled));
}

bool Animator::GetBool(int id) const
{
    const auto it = parameters.find(id);
    return it != parameters.end() && it->second;
}

HandlerId Animator::AddEventHandler(const std::string& name, std::function<void()> handler)
{
    // try_emplace reuses the event already stored under this name, so several handlers can share
    // it.
    return handlers.try_emplace(name).first->second.Add(std::move(handler));
}

void Animator::RemoveEventHandler(const std::string& name, HandlerId id)
{
    if (const auto it = handlers.find(name); it != handlers.end())
    {
        it->second.Remove(id);
    }
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    Enter(RequireState(state), normalizedTime);
}

const std::string& Animator::StateName() const
{
    static const std::string none;
    return current < 0 ? none : states[static_cast<std::size_t>(current)].name;
}

float Animator::NormalizedTime() const
{
    if (current < 0)
    {
        return 0;
    }
    const float length = states[static_cast<std::size_t>(current)].clip.Length();
    // An empty clip counts as finished, so an exit time of up to 1 is met at once.
    return length > 0 ? time / length : 1.0f;
}

bool Animator::IsPlaying() const
{
    if (current < 0)
    {
        return false;
    }
    const AnimatorState& state = states[static_cast<std::size_t>(current)];
    const float length = state.clip.Length();
    // Direction is decided first because a reversed state stops at zero even when its clip loops.
    if (Reversed(state))
    {
        return time > 0;
    }
    return (state.clip.Loop() && length > 0) || time < length;
}

void Animator::Start()
{
    // A state chosen by Play before Start is kept.
    if (current < 0 && !states.empty())
    {
        Enter(defaultState, 0);
    }
}

void Animator::Update()
{
    const Time& clock = GetTime();
    Advance(updateMode == AnimatorUpdateMode::Normal ? clock.DeltaTime() : clock.UnscaledDeltaTime());
}

void Animator::Enter(int index, float normalizedTime)
{
    current = index;
    const AnimatorState& state = states[static_cast<std::size_t>(index)];
    // Only the position is set here; values are written and events fired by the next Advance. For
    // a 2-second clip, 0.25 gives time 0.5.
    time = Math::Clamp01(normalizedTime) * state.clip.Length();
    atStart = time == 0;
    for (const ClipTrack& track : state.clip.Tracks())
    {
        SceneObject* target = FindAnimatedObject(GetSceneObject(), track.Path());
        // A missing target only earns a warning: playback goes on, and Apply skips tracks whose
        // object isn't found.
        if (!target || !CanAnimate(*target, track.Property()))
        {
            spdlog::warn("[Animator] '{}' state '{}': nothing to animate at '{}'", GetSceneObject().Name(),
                         state.name, track.Path());
        }
    }
}

bool Animator::Reversed(const AnimatorState& state) const
{
    // A named parameter that was never set reads false, so such a state runs backwards until it is
    // set to true.
    return !state.reverseWhenFalse.empty() && !GetBool(state.reverseWhenFalse);
}

void Animator::TakeTransition()
{
    // Order of addition is priority: the first match wins and at most one transition is taken per
    // call.
    for (const Transition& t : transitions)
    {
        // An any-state transition skips its own target, or it would restart that state on every
        // frame while its conditions hold. One with an explicit source may target itself and
        // restart.
        if ((t.from >= 0 && t.from != current) || (t.from < 0 && t.to == current))
        {
            continue;
        }
        if (t.exitTime >= 0 && NormalizedTime() < t.exitTime)
        {
            continue;
        }
        // With no conditions this is true, so the transition depends on its exit time alone.
        const bool met = std::all_of(t.conditions.begin(), t.conditions.end(),
                                     [&](const auto& c) { return GetBool(c.first) == c.second; });
        if (met)
        {
            Enter(t.to, 0);
            return;
        }
    }
}

void Animator::Advance(float seconds)
{
    if (states.empty())
    {
        return;
    }
    // Covers states that were added after Start found none.
    if (current < 0)
    {
        Enter(defaultState, 0);
    }
    TakeTransition();
    const AnimatorState& state = states[static_cast<std::size_t>(current)];
    const AnimationClip& clip = state.clip;
    const float length = clip.Length();
    // The direction comes from Reversed alone, so a negative speed stands still. At speed 2, a 0.1
    // s frame moves the clip by 0.2.
    const float step = std::max(0.0f, seconds * state.speed);
    const float from = time;
    std::vector<std::string> crossed;
    if (Reversed(state))
    {
        time = std::max(0.0f, from - step);
        clip.CollectEvents(from, time, false, crossed);
        // Running back to zero arms the start events for the next forward run; already resting
        // there leaves the flag as it was.
        atStart = atStart || (time == 0 && from > 0);
    }
    else if (clip.Loop() && length > 0 && from + step > length)
    {
        // One pass to the end, then on from the start; whole cycles skipped in a long frame fire nothing.
        clip.CollectEvents(from, length, atStart, crossed);
        // With length 1, time 0.9 and step 0.3, the events after 0.9 up to 1 come first, then
        // those from 0 to 0.2, where time ends. The length test above keeps fmod from dividing by
        // zero.
        time = std::fmod(from + step, length);
        clip.CollectEvents(0, time, true, crossed);
        atStart = false;
    }
    else
    {
        time = std::min(length, from + step);
        clip.CollectEvents(from, time, atStart, crossed);
        atStart = false;
    }
    Apply(state, time);
    // Handlers run last, so they see the written values, and a Play or SetBool they make isn't
    // overwritten by this frame.
    Fire(crossed);
}

void Animator::Apply(const AnimatorState& state, float t)
{
    for (const ClipTrack& track : state.clip.Tracks())
    {
        if (SceneObject* target = FindAnimatedObject(GetSceneObject(), track.Path()))
        {
            WriteAnimatedProperty(*target, track.Property(), track.Evaluate(t));
        }
    }
}

void Animator::Fire(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        const auto it = handlers.find(name);
        // RemoveEventHandler leaves the map entry in place, so an entry can exist with no handlers
        // left.
        if (it == handlers.end() || it->second.Count() == 0)
        {
            spdlog::warn("[Animator] '{}': no handler for animation event '{}'", GetSceneObject().Name(),
                         name);
            continue;
        }
        it->second.Raise();
    }
}

} // namespace Engine::UI
