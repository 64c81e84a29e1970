/*
 * Builds, edits and samples a curve held as one vector of keys. The constructor and AddKey check
 * each key and keep the vector sorted with no time used twice; Evaluate's binary search and the
 * divisions by a time difference rely on that. The factory functions only choose keys and tangents
 * and leave the ordering to the constructor. SmoothTangents changes slopes but never times, so it
 * cannot disturb the order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

// Infinite tangents pass because they mark steps. A NaN time has to be refused, since it compares
// false with everything and would break the sorting and searching.
void CheckKey(const Keyframe& key)
{
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
    {
        throw std::invalid_argument("AnimationCurve: a key needs a finite time and value");
    }
    if (std::isnan(key.inTangent) || std::isnan(key.outTangent))
    {
        throw std::invalid_argument("AnimationCurve: a key tangent is NaN");
    }
}

// Needs two keys with different times, which neighbours in the sorted vector always are.
float Slope(const Keyframe& from, const Keyframe& to)
{
    return (to.value - from.value) / (to.time - from.time);
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> input)
{
    for (const Keyframe& key : input)
    {
        CheckKey(key);
    }
    // The sort must be stable: keys sharing a time keep their input order, so the overwrite below
    // leaves the last one given. (1,5), (0,2), (1,7) becomes (0,2), (1,7).
    std::stable_sort(input.begin(), input.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& key : input)
    {
        if (!keys.empty() && keys.back().time == key.time)
        {
            keys.back() = key;
        }
        else
        {
            keys.push_back(key);
        }
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
    {
        throw std::invalid_argument("AnimationCurve::Linear: start and end times are equal");
    }
    // With this slope at both ends the cubic collapses to a straight line. Swapping the two points
    // gives the same slope, so t0 may be the later time.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1)
    {
        throw std::invalid_argument("AnimationCurve::EaseInOut: start and end times are equal");
    }
    // The tangents stay at their default of 0, which is what makes both ends flat.
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    return AnimationCurve({{t0, v}, {t1, v}});
}

std::size_t AnimationCurve::AddKey(const Keyframe& key)
{
    CheckKey(key);
    // Finds the first key not earlier than the new one, which is either the key to replace or the
    // place to insert. Adding time 2 to keys at 0, 1 and 3 returns index 2.
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys.end() && at->time == key.time)
    {
        *at = key;
    }
    else
    {
        at = keys.insert(at, key);
    }
    return static_cast<std::size_t>(at - keys.begin());
}

float AnimationCurve::Evaluate(float t) const
{
    if (keys.empty())
    {
        return 0.0f;
    }
    // Negated so that NaN lands on the first key rather than in a segment.
    if (!(t > keys.front().time))
    {
        return keys.front().value;
    }
    if (t >= keys.back().time)
    {
        return keys.back().value;
    }
    // Here t lies strictly between the first and last key times, so a key exists on both sides. A
    // t exactly on an inner key belongs to the segment that starts there.
    const auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    // A step on either side holds the left value for the whole segment; the jump comes at the
    // right key's own time. This also keeps infinity out of the arithmetic below.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
    {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. For a line from (0,0)
    // to (2,10) at t = 0.5, s is 0.25 and the terms are 0 + 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::FirstKeyTime() const
{
    return keys.empty() ? 0.0f : keys.front().time;
}
float AnimationCurve::LastKeyTime() const
{
    return keys.empty() ? 0.0f : keys.back().time;
}
float AnimationCurve::FirstKeyValue() const
{
    return keys.empty() ? 0.0f : keys.front().value;
}
float AnimationCurve::LastKeyValue() const
{
    return keys.empty() ? 0.0f : keys.back().value;
}

void AnimationCurve::SmoothTangents(std::size_t index, float weight)
{
    if (index >= keys.size())
    {
        throw std::out_of_range("AnimationCurve::SmoothTangents: key index " + std::to_string(index) +
                                " is past the last of " + std::to_string(keys.size()) + " keys");
    }
    // Written as a negation so that a NaN weight is refused too.
    if (!(weight >= 0.0f && weight <= 1.0f))
    {
        throw std::out_of_range("AnimationCurve::SmoothTangents: weight must be in 0..1");
    }
    const bool hasLeft = index > 0;
    const bool hasRight = index + 1 < keys.size();
    float slope = 0.0f;
    if (hasLeft && hasRight)
    {
        // For keys (0,0), (1,2), (3,2) the middle one has slopes 2 and 0, so weight 0.5 gives 1.
        slope = (1.0f - weight) * Slope(keys[index - 1], keys[index]) +
                weight * Slope(keys[index], keys[index + 1]);
    }
    else if (hasLeft)
    {
        slope = Slope(keys[index - 1], keys[index]);
    }
    else if (hasRight)
    {
        slope = Slope(keys[index], keys[index + 1]);
    }
    // Any infinite tangent stored here is overwritten, so a step set on this key is lost.
    keys[index].inTangent = slope;
    keys[index].outTangent = slope;
}

} // namespace Engine
