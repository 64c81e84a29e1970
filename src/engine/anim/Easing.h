#pragma once
// Easing functions: map a normalised time 0..1 to a progress value that starts at 0 and ends at 1.

#include <array>
#include <optional>
#include <string_view>

namespace Engine
{

/// The shape of an easing function; In eases at the start, Out at the end, InOut at both.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease used when none is given.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Number of easing functions.
inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

/// Every ease in declaration order, e.g. for pick lists.
inline constexpr std::array<Ease, EASE_COUNT> ALL_EASES = []
{
    std::array<Ease, EASE_COUNT> all{};
    for (int i = 0; i < EASE_COUNT; ++i)
    {
        all[i] = static_cast<Ease>(i);
    }
    return all;
}();

/// Progress at normalised time t (clamped to 0..1, NaN counts as 0); exactly 0 at t = 0 and 1 at t = 1.
/// Back and Elastic overshoot outside 0..1 in between; std::out_of_range for a value outside the enum.
float Evaluate(Ease ease, float t);

/// The ease with this exact name ("OutQuad"), or nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

/// The name of an ease as ParseEase reads it ("OutQuad"); std::out_of_range for a value outside the enum.
std::string_view EaseName(Ease ease);

} // namespace Engine
