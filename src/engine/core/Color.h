#pragma once
// Colours as four floats in 0..1 (red, green, blue, alpha).

namespace Engine
{

/// A colour with straight (not premultiplied) alpha; components in 0..1.
struct Color
{
    float r = 0.0f; ///< red, 0..1
    float g = 0.0f; ///< green, 0..1
    float b = 0.0f; ///< blue, 0..1
    float a = 1.0f; ///< alpha, 0..1 (1 is opaque)

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// Componentwise linear interpolation, t clamped to 0..1.
    static constexpr Color Lerp(const Color& from, const Color& to, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
