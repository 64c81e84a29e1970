#pragma once
// A float that changes over time, drawn through keyframes with cubic Hermite segments.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine
{

/// One point of an AnimationCurve.
struct Keyframe
{
    float time = 0.0f;       ///< seconds
    float value = 0.0f;      ///< the curve's value at this time
    float inTangent = 0.0f;  ///< slope arriving from the left, value per second; ±infinity makes a step
    float outTangent = 0.0f; ///< slope leaving to the right, value per second; ±infinity makes a step

    bool operator==(const Keyframe&) const = default;
};

/// Keyframes sorted by time, each time at most once. Between two keys the curve is a cubic Hermite
/// segment from the left key's outTangent to the right key's inTangent; outside the keys it holds
/// the first or last value.
class AnimationCurve
{
public:
    /// An empty curve; it evaluates to 0.
    AnimationCurve() = default;
    /// A curve through these keys in any order; of keys sharing a time the later one wins.
    /// std::invalid_argument for a non-finite time or value or a NaN tangent.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1); std::invalid_argument when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-curve from (t0, v0) to (t1, v1) that is flat at both ends; std::invalid_argument when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The value v held from t0 to t1 (one key when t0 == t1).
    static AnimationCurve Constant(float t0, float t1, float v);

    /// Inserts a key in time order, replacing a key at the same time; returns its index.
    /// std::invalid_argument for a non-finite time or value or a NaN tangent.
    std::size_t AddKey(const Keyframe& key);
    /// The keys, sorted by time.
    const std::vector<Keyframe>& Keys() const { return keys; }
    /// Number of keys.
    std::size_t KeyCount() const { return keys.size(); }

    /// The value at time t (seconds).
    float Evaluate(float t) const;

    /// Time of the first key in seconds (0 for an empty curve).
    float FirstKeyTime() const;
    /// Time of the last key in seconds (0 for an empty curve).
    float LastKeyTime() const;
    /// Value of the first key (0 for an empty curve).
    float FirstKeyValue() const;
    /// Value of the last key (0 for an empty curve).
    float LastKeyValue() const;

    /// Sets both tangents of a key to one slope blended from the slopes towards its neighbours:
    /// weight 0 follows the left neighbour, 1 the right one, 0.5 averages them. An end key takes
    /// its only neighbour's slope, a lone key a flat one. std::out_of_range for a bad index or a
    /// weight outside 0..1.
    void SmoothTangents(std::size_t index, float weight = 0.5f);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys;
};

/// Reads {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2}, ...]} (tangents optional, a
/// tangent may be "step") or the short form [[time, value], ...]; std::invalid_argument naming the
/// source and the bad entry.
AnimationCurve CurveFromJson(const nlohmann::ordered_json& json, std::string_view source);

/// Writes the long form that CurveFromJson reads; infinite tangents become "step".
nlohmann::ordered_json CurveToJson(const AnimationCurve& curve);

} // namespace Engine
