/*
 * Maps a progress from 0 to 1 onto an eased progress and converts ease names to and from their
 * enum values. Evaluate settles the two ends itself and passes only values strictly between them
 * to Interior, whose formulas count on that range. The In, Out and InOut shapes of the power and
 * bounce curves share helpers, while the other families are written out in the switch. Names and
 * enum values are tied together by position in one table.
 */
#include "engine/anim/Easing.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
// The sine is fed 10t, so one swing takes 3 / 10 = 0.3 of the run. The InOut version is fed 20t,
// and its swing takes 4.5 / 20 = 0.225.
constexpr float ELASTIC = 2.0f * PI / 3.0f;
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;

// The position of a name is the numeric value of its Ease, so the order must follow the enum. A
// name left out would still compile, shift those after it and leave an empty entry at the end.
constexpr std::array<std::string_view, EASE_COUNT> NAMES = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Four parabolas of equal width factor, the later three with lowest points at 0.75, 0.9375 and
// 0.984375. They meet at height 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the
// second gives 0.25 + 0.75 = 1.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
    {
        return n * t * t;
    }
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The In, Out and InOut variants of a power curve t^n.
float InPow(float t, int n)
{
    return std::pow(t, static_cast<float>(n));
}
float OutPow(float t, int n)
{
    return 1.0f - std::pow(1.0f - t, static_cast<float>(n));
}
float InOutPow(float t, int n)
{
    const float power = static_cast<float>(n);
    // The factor 2^(n-1) makes both halves meet at 0.5. For n = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625, and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Expects t strictly between 0 and 1; the circular formulas would take the root of a negative
// number for some values outside that range.
float Interior(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        // At t = 0 this would give 2^-10, about 0.001, and not 0, which is why Evaluate pins the
        // ends.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case Ease::OutBack:
        // The base t - 1 is negative here, which std::pow accepts only because the exponents are
        // whole numbers.
        return 1.0f + (BACK + 1.0f) * std::pow(t - 1.0f, 3.0f) + BACK * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) *
                               ((BACK_IN_OUT + 1.0f) * (2.0f * t - 2.0f) + BACK_IN_OUT) +
                           2.0f) /
                              2.0f;
    case Ease::InElastic:
        // The offset 10.75 puts the sine at -1 when t reaches 1, so the curve arrives at exactly 1
        // there.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC) + 1.0f;
    case Ease::InOutElastic:
        // At the middle the sine's argument is -1.125 * 2 * PI / 4.5 = -PI / 2, so both halves
        // give 0.5 and join without a jump.
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) /
                         2.0f
                   : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) /
                             2.0f +
                         1.0f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed and half height. For t = 0.25,
        // OutBounce(0.5) is 0.765625 and the result is 0.1171875.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a number cast to Ease that matches no case. Evaluate returns before this at
    // t <= 0 or t >= 1, so a bad ease goes unnoticed at the ends.
    throw std::out_of_range("Evaluate: unknown ease " + std::to_string(static_cast<int>(ease)));
}

} // namespace

float Evaluate(Ease ease, float t)
{
    // The exponential and elastic formulas only approach their ends, so pin the ends exactly;
    // the negated comparison also sends NaN to the start.
    if (!(t > 0.0f))
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    return Interior(ease, t);
}

std::optional<Ease> ParseEase(std::string_view name)
{
    // The match is exact, including upper and lower case: "InQuad" is found, "inquad" gives
    // nullopt.
    for (int i = 0; i < EASE_COUNT; ++i)
    {
        if (NAMES[i] == name)
        {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease)
{
    const int index = static_cast<int>(ease);
    // An enum variable can hold a number outside its list, so the index is checked before it
    // reaches the table. The returned view refers to a string literal and stays valid for the
    // whole run.
    if (index < 0 || index >= EASE_COUNT)
    {
        throw std::out_of_range("EaseName: unknown ease " + std::to_string(index));
    }
    return NAMES[index];
}

} // namespace Engine
