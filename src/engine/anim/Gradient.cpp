/*
 * Holds a colour ramp as two key lists and samples it. SetKeys checks and sorts each list, so
 * Evaluate can rely on sorted times within 0..1 and use a binary search. Evaluate looks up the
 * colour list and the alpha list separately, then puts the two results together in one colour.
 * Both lookups share the same mode.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine
{
namespace
{

template <typename Key> void CheckKeys(const std::vector<Key>& keys, const char* kind)
{
    if (keys.size() > Gradient::MAX_KEYS)
    {
        throw std::invalid_argument(std::string("Gradient: ") + std::to_string(keys.size()) + " " + kind +
                                    " keys, at most " + std::to_string(Gradient::MAX_KEYS) + " allowed");
    }
    for (const Key& key : keys)
    {
        // The test is negated so that a NaN time, for which both comparisons are false, is
        // rejected as well.
        if (!(key.time >= 0.0f && key.time <= 1.0f))
        {
            throw std::out_of_range(std::string("Gradient: ") + kind + " key time must be in 0..1");
        }
    }
}

template <typename Key> void SortByTime(std::vector<Key>& keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The key whose value starts at t and how far t lies towards the next key; the fraction is 0 on a key,
// outside the keys and in Fixed mode, where the returned key already is the one that applies.
template <typename Key>
std::pair<const Key*, float> Bracket(const std::vector<Key>& keys, float t, GradientMode mode)
{
    if (t <= keys.front().time)
    {
        return {&keys.front(), 0.0f};
    }
    if (t >= keys.back().time)
    {
        return {&keys.back(), 0.0f};
    }
    // The two checks above leave t strictly between the first and last time, so right is never
    // begin or end. With keys at 0, 0.5, 0.5 and 1 and t = 0.5, right is the key at 1 and left the
    // second key at 0.5, so the later of two equal keys wins.
    const auto right =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
    const Key* left = &*(right - 1);
    if (left->time == t)
    {
        return {left, 0.0f};
    }
    if (mode == GradientMode::Fixed)
    {
        return {&*right, 0.0f};
    }
    // Here left->time < t < right->time, so the divisor is above zero. Keys at 0.2 and 0.6 with t
    // = 0.3 give 0.25.
    return {left, (t - left->time) / (right->time - left->time)};
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode gradientMode)
    : mode(gradientMode)
{
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
{
    // Both lists are checked before either member is assigned, so a throw leaves the old keys in
    // place.
    CheckKeys(colors, "colour");
    CheckKeys(alphas, "alpha");
    SortByTime(colors);
    SortByTime(alphas);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const
{
    // The comparison is false for NaN, which therefore becomes 0.
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    Color result = Color::White();
    if (!colorKeys.empty())
    {
        const auto [key, s] = Bracket(colorKeys, t, mode);
        const Color from = key->color;
        // The next key is read only for a fraction above 0; Bracket returns 0 with the last key,
        // so key + 1 stays inside the list.
        const Color to = s > 0.0f ? (key + 1)->color : from;
        result = Color::Lerp(from, to, s);
    }
    result.a = 1.0f;
    if (!alphaKeys.empty())
    {
        const auto [key, s] = Bracket(alphaKeys, t, mode);
        const float to = s > 0.0f ? (key + 1)->alpha : key->alpha;
        result.a = key->alpha + (to - key->alpha) * s;
    }
    return result;
}

} // namespace Engine
