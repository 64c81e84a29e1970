/*
 * Exercises gradient evaluation and key validation directly, without JSON. Colour and alpha keys
 * form two separate tracks that are sampled at the same time and combined into one colour. The
 * tests cover blending, stepping, clamping outside the keys, missing tracks and keys that share a
 * time. The last one checks that a refused SetKeys leaves the gradient as it was.
 */
#include "engine/anim/Gradient.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace Engine
{
namespace
{

// These carry the default alpha of 1, so they also match results from gradients without alpha
// keys.
const Color RED{1, 0, 0};
const Color GREEN{0, 1, 0};
const Color BLUE{0, 0, 1};

void ExpectColorNear(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(Gradient, BlendsColourAndAlphaSeparately)
{
    // Alpha keys are written {alpha, time}. At 0.25 the colour is a quarter of the way to blue,
    // while alpha is halfway from 1 to 0, giving 0.5. After the last alpha key at 0.5, alpha stays
    // 0.
    const Gradient gradient({{RED, 0}, {BLUE, 1}}, {{1, 0}, {0, 0.5f}});
    ExpectColorNear(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 0});
    ExpectColorNear(gradient.Evaluate(0.25f), {0.75f, 0, 0.25f, 0.5f});
    ExpectColorNear(gradient.Evaluate(1.0f), {0, 0, 1, 0});
}

TEST(Gradient, FixedModeStepsToTheNextKey)
{
    // The result is the first key at or after the sampled time: 0.25 and 0.5 both give the key at
    // 0.5, and 0.51 moves on to the key at 1.
    const Gradient gradient({{RED, 0}, {GREEN, 0.5f}, {BLUE, 1}}, {}, GradientMode::Fixed);
    ExpectColorNear(gradient.Evaluate(0.0f), RED);
    ExpectColorNear(gradient.Evaluate(0.25f), GREEN);
    ExpectColorNear(gradient.Evaluate(0.5f), GREEN);
    ExpectColorNear(gradient.Evaluate(0.51f), BLUE);
}

TEST(Gradient, ClampsToTheOuterKeys)
{
    for (const GradientMode mode : {GradientMode::Blend, GradientMode::Fixed})
    {
        // The single alpha key at 0.4 supplies 0.3 at each sampled time, before and after it. NaN
        // is treated like a time before the first key.
        const Gradient gradient({{RED, 0.2f}, {BLUE, 0.8f}}, {{0.3f, 0.4f}}, mode);
        ExpectColorNear(gradient.Evaluate(0.1f), {1, 0, 0, 0.3f});
        ExpectColorNear(gradient.Evaluate(-5.0f), {1, 0, 0, 0.3f});
        ExpectColorNear(gradient.Evaluate(std::numeric_limits<float>::quiet_NaN()), {1, 0, 0, 0.3f});
        ExpectColorNear(gradient.Evaluate(0.9f), {0, 0, 1, 0.3f});
        ExpectColorNear(gradient.Evaluate(5.0f), {0, 0, 1, 0.3f});
    }
}

TEST(Gradient, MissingKeysMeanWhiteAndOpaque)
{
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
    // A colour key's own alpha is not used.
    EXPECT_EQ(Gradient({{Color{0, 0, 0, 0}, 0}}, {}).Evaluate(0.5f), Color::Black());
    EXPECT_EQ(Gradient({}, {{0.25f, 0}}).Evaluate(0.5f), Color(1, 1, 1, 0.25f));
}

TEST(Gradient, SortsKeysAndKeepsEqualTimesAsAHardEdge)
{
    // Two keys share time 0.5, and their given order must survive sorting: red ends the first
    // half, green starts the second. Swapped, the first half would blend toward green and 0.4999
    // would no longer be red.
    const Gradient gradient({{BLUE, 1}, {RED, 0}, {RED, 0.5f}, {GREEN, 0.5f}}, {});
    ASSERT_EQ(gradient.ColorKeys().size(), 4u);
    EXPECT_EQ(gradient.ColorKeys()[0].time, 0.0f);
    ExpectColorNear(gradient.Evaluate(0.4999f), RED);
    ExpectColorNear(gradient.Evaluate(0.5f), GREEN);
    // Halfway between green at 0.5 and blue at 1.
    ExpectColorNear(gradient.Evaluate(0.75f), {0, 0.5f, 0.5f, 1});
}

TEST(Gradient, BadKeysAreRejectedAndChangeNothing)
{
    Gradient gradient({{RED, 0}}, {{0.5f, 0}});
    const Gradient before = gradient;
    // The keys themselves are valid, so only the count of nine can cause the error. Each track has
    // its own limit.
    const std::vector<GradientColorKey> nineColors(9, GradientColorKey{GREEN, 0.5f});
    const std::vector<GradientAlphaKey> nineAlphas(9, GradientAlphaKey{1, 0.5f});
    EXPECT_THROW(gradient.SetKeys(nineColors, {}), std::invalid_argument);
    EXPECT_THROW(gradient.SetKeys({}, nineAlphas), std::invalid_argument);
    EXPECT_THROW(gradient.SetKeys({{GREEN, 1.5f}}, {}), std::out_of_range);
    EXPECT_THROW(gradient.SetKeys({}, {{1, -0.1f}}), std::out_of_range);
    // NaN is neither below 0 nor above 1, so a check for those two cases alone would let it
    // through.
    EXPECT_THROW(gradient.SetKeys({{GREEN, std::numeric_limits<float>::quiet_NaN()}}, {}), std::out_of_range);
    EXPECT_EQ(gradient, before);
    // Eight keys are still accepted, even with all of them at one time.
    EXPECT_NO_THROW(gradient.SetKeys(std::vector<GradientColorKey>(8, GradientColorKey{GREEN, 1}), {}));
}

} // namespace
} // namespace Engine
