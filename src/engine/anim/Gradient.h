#pragma once
// A colour ramp over 0..1: colour and alpha each come from their own sorted list of keys.

#include "engine/core/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine
{

/// A colour at a point of the gradient; its alpha is not used (alpha comes from alpha keys).
struct GradientColorKey
{
    Color color;       ///< red, green and blue, 0..1
    float time = 0.0f; ///< position along the gradient, 0..1

    bool operator==(const GradientColorKey&) const = default;
};

/// An opacity at a point of the gradient.
struct GradientAlphaKey
{
    float alpha = 1.0f; ///< 0..1 (1 is opaque)
    float time = 0.0f;  ///< position along the gradient, 0..1

    bool operator==(const GradientAlphaKey&) const = default;
};

/// How a gradient fills the space between keys.
enum class GradientMode
{
    Blend, ///< linear blend between neighbouring keys
    Fixed, ///< a step: everything after a key up to the next key takes the next key's value
};

/// A gradient of at most MAX_KEYS colour keys and MAX_KEYS alpha keys.
class Gradient
{
public:
    /// Most keys of each kind.
    static constexpr std::size_t MAX_KEYS = 8;

    /// No keys: evaluates to opaque white.
    Gradient() = default;
    /// A gradient with these keys (see SetKeys).
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    /// Replaces all keys, sorting each list by time (keys at an equal time keep their order and make a
    /// hard edge). std::invalid_argument for more than MAX_KEYS of a kind, std::out_of_range for a time
    /// outside 0..1; the gradient is unchanged on error.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// The colour keys, sorted by time.
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    /// The alpha keys, sorted by time.
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }

    /// How the space between keys is filled.
    GradientMode Mode() const { return mode; }
    /// Sets how the space between keys is filled.
    void SetMode(GradientMode value) { mode = value; }

    /// The colour at t (clamped to 0..1, NaN counts as 0); white without colour keys, opaque without
    /// alpha keys; the first key's value before it and the last key's after it.
    Color Evaluate(float t) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
};

/// Reads {"mode":"Blend","colorKeys":[{"color":[r,g,b],"time":0}],"alphaKeys":[{"alpha":1,"time":0}]};
/// every field is optional, a colour may also be "#RRGGBB". std::invalid_argument naming the source
/// and the bad entry.
Gradient GradientFromJson(const nlohmann::ordered_json& json, std::string_view source);

/// Writes the form GradientFromJson reads, colours as [r, g, b].
nlohmann::ordered_json GradientToJson(const Gradient& gradient);

} // namespace Engine
