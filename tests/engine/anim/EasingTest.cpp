/*
 * Tests the easing functions by looping over ALL_EASES for rules shared by the whole set and by
 * checking single values against a table. Shared rules are exact end points, clamped input and
 * names that survive a round trip through EaseName and ParseEase. Overshoots splits off the eases
 * that may leave 0..1 or run backward, so the monotonic check skips them.
 */
#include "engine/anim/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine
{
namespace
{

// Bounce eases belong here because they fall back between bounces, even where they stay within
// 0..1. An ease not listed takes the default and is held to the monotonic check.
bool Overshoots(Ease ease)
{
    switch (ease)
    {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
        return true;
    default:
        return false;
    }
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneExactly)
{
    for (const Ease ease : ALL_EASES)
    {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -3.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 7.0f), 1.0f);
        // NaN fails ordinary range comparisons, so it needs its own defined result, which is the
        // start value.
        EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Easing, EasesWithoutOvershootNeverGoBackward)
{
    constexpr int STEPS = 1000;
    for (const Ease ease : ALL_EASES)
    {
        if (Overshoots(ease))
        {
            continue;
        }
        SCOPED_TRACE(EaseName(ease));
        float previous = 0.0f;
        for (int i = 1; i <= STEPS; ++i)
        {
            const float value = Evaluate(ease, static_cast<float>(i) / STEPS);
            // The small slack absorbs float rounding between neighbouring steps; the upper bound
            // of 1 has none. ASSERT stops at the first bad step instead of reporting up to 1000.
            ASSERT_GE(value, previous - 1e-6f) << "at step " << i;
            ASSERT_LE(value, 1.0f);
            previous = value;
        }
    }
}

TEST(Easing, KnownValuesInBetween)
{
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    // InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, InExpo at 0.5 is 2^-5 = 0.03125, and InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRejected)
{
    for (const Ease ease : ALL_EASES)
    {
        EXPECT_EQ(ParseEase(EaseName(ease)), ease) << EaseName(ease);
    }
    // Pins one literal spelling, since the loop above would also pass if names changed
    // consistently.
    EXPECT_EQ(ParseEase("OutQuad"), Ease::OutQuad);
    // Matching is exact: case, a trailing space, a mere fragment of a name and an extra letter
    // each make it fail.
    for (const char* bad : {"", "outquad", "OutQuad ", "Quad", "InOutBounces"})
    {
        EXPECT_FALSE(ParseEase(bad).has_value()) << '"' << bad << '"';
    }
    EXPECT_THROW(EaseName(static_cast<Ease>(EASE_COUNT)), std::out_of_range);
}

} // namespace
} // namespace Engine
