#pragma once
// A clip of interface animation: values of the animated object (or of a child by path) over clip time,
// in seconds, plus named events at given times.

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Easing.h"

#include <string>
#include <vector>

namespace Engine::UI
{

/// What a track drives.
enum class AnimatedProperty
{
    Scale,     ///< Transform local scale, all three axes
    ScaleX,    ///< Transform local scale x
    ScaleY,    ///< Transform local scale y
    PositionX, ///< RectTransform anchoredPosition x, canvas units
    PositionY, ///< RectTransform anchoredPosition y, canvas units
    Alpha,     ///< CanvasGroup alpha
};

/// One animated value: a curve over clip time, or a tween from one value to another with an easing.
class ClipTrack
{
public:
    /// A track that follows a curve (keys in seconds).
    ClipTrack(AnimatedProperty property, AnimationCurve curve, std::string path);
    /// A track holding `from` until `delay` seconds, easing to `to` over `duration` seconds, then holding
    /// `to` (std::out_of_range for a negative or non-finite duration or delay).
    ClipTrack(AnimatedProperty property, float from, float to, float duration, Ease ease, float delay,
              std::string path);

    /// What the track drives.
    AnimatedProperty Property() const { return property; }
    /// The target object relative to the animated one ("" for itself, "Panel/Icon" for a descendant).
    const std::string& Path() const { return path; }
    /// The value at clip time t, seconds.
    float Evaluate(float t) const;
    /// When the track stops changing, seconds.
    float EndTime() const;

private:
    AnimatedProperty property;
    std::string path;
    bool usesCurve;
    AnimationCurve curve;
    float from = 0;
    float to = 0;
    float duration = 0;
    float delay = 0;
    Ease ease = DEFAULT_EASE;
};

/// A named moment of a clip.
struct ClipEvent
{
    float time = 0;     ///< seconds into the clip
    std::string name{}; ///< the Animator handler name it calls
};

/// Tracks and events; its length is the latest track end or event time.
class AnimationClip
{
public:
    /// Adds a curve track; returns the clip for chaining.
    AnimationClip& AddCurve(AnimatedProperty property, AnimationCurve curve, std::string path = {});
    /// Adds a from/to track (see ClipTrack); returns the clip for chaining.
    AnimationClip& AddTween(AnimatedProperty property, float from, float to, float duration,
                            Ease ease = DEFAULT_EASE, float delay = 0, std::string path = {});
    /// Adds an event at a clip time, seconds (std::out_of_range if negative or non-finite).
    AnimationClip& AddEvent(float time, std::string name);
    /// Starts over at the end when playing forwards.
    bool Loop() const { return loop; }
    AnimationClip& SetLoop(bool value); ///< returns the clip for chaining

    /// Seconds from start to the last track end or event.
    float Length() const { return length; }
    /// The tracks, in the order added.
    const std::vector<ClipTrack>& Tracks() const { return tracks; }
    /// The events, sorted by time.
    const std::vector<ClipEvent>& Events() const { return events; }

    /// Appends to `out`, in playback order, the names of the events crossed when playback moves from
    /// `from` to `to` (either direction): the time reached counts, the time left counts only with
    /// includeFrom.
    void CollectEvents(float from, float to, bool includeFrom, std::vector<std::string>& out) const;

private:
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
    float length = 0;
    bool loop = false;
};

} // namespace Engine::UI
