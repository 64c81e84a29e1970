/*
 * Checks a keyframe curve against values worked out by hand. The first tests cover evaluation:
 * cubic Hermite segments between keys, clamping outside them, and steps made by infinite tangents.
 * The later ones cover the key list, which stays sorted with one key per time, refuses input that
 * cannot be evaluated, and can have its tangents smoothed from the neighbouring slopes. Each test
 * builds its own curves, so their order does not matter.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace Engine
{
namespace
{

constexpr float INF = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, LinearTangentsDrawAStraightLine)
{
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 10.0f);
    // The slope is (10 - 2) / (3 - 1) = 4. A step of 0.125 is exact in binary, so the loop does
    // reach t = 3.
    for (float t = 1.0f; t <= 3.0f; t += 0.125f)
    {
        EXPECT_NEAR(curve.Evaluate(t), 2.0f + 4.0f * (t - 1.0f), 1e-5f) << "t = " << t;
    }
}

TEST(AnimationCurve, HermiteSegmentsMatchHandComputedValues)
{
    struct Case
    {
        Keyframe left;
        Keyframe right;
        float t;
        float expected;
    };
    // Halfway: h00 = h01 = 1/2, h10 = 1/8, h11 = -1/8.
    const Case cases[] = {
        {{0, 0}, {2, 10}, 1.0f, 5.0f},               // flat ends meet in the middle
        {{0, 0}, {2, 10}, 0.5f, 1.5625f},            // s = 1/4: h01 = 5/32
        {{0, 0, 0, 2}, {1, 1}, 0.5f, 0.75f},         // out slope 2 lifts the start
        {{1, 0, 0, 1}, {3, 2, -1, 0}, 2.0f, 1.5f},   // both tangents scaled by dt = 2
        {{0, 4, 0, -4}, {1, 0, -4, 0}, 0.25f, 3.0f}, // a straight line written as tangents
    };
    for (const Case& c : cases)
    {
        const AnimationCurve curve({c.left, c.right});
        // The fourth case in full: s = 1/2 and dt = 2, so 1/8 * 2 * 1 + 1/2 * 2 - 1/8 * 2 * (-1) =
        // 1.5.
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
    }
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndHitsEveryKey)
{
    const AnimationCurve curve({{1, 5, 3, 3}, {2, -1, 7, 7}, {4, 8}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 5.0f);
    // NaN gives the first key's value, just like a time before the curve.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 5.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 8.0f);
    for (const Keyframe& key : curve.Keys())
    {
        EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
    }
    EXPECT_EQ(curve.FirstKeyTime(), 1.0f);
    EXPECT_EQ(curve.LastKeyTime(), 4.0f);
    EXPECT_EQ(curve.FirstKeyValue(), 5.0f);
    EXPECT_EQ(curve.LastKeyValue(), 8.0f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(empty.KeyCount(), 0u);
    EXPECT_EQ(empty.FirstKeyTime(), 0.0f);
    EXPECT_EQ(empty.LastKeyValue(), 0.0f);

    const AnimationCurve single({{2, 7}});
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(5.0f), 7.0f);
    // Start and end coincide here, so only one key remains.
    EXPECT_EQ(AnimationCurve::Constant(1, 1, 3).KeyCount(), 1u);
    EXPECT_EQ(AnimationCurve::Constant(0, 4, 3).Evaluate(2.5f), 3.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValueUntilTheRightKey)
{
    // An infinite tangent on either side of the segment is enough, and its sign makes no
    // difference.
    for (const auto& [left, right] : {std::pair{Keyframe{0, 1, 0, INF}, Keyframe{1, 5}},
                                      std::pair{Keyframe{0, 1}, Keyframe{1, 5, -INF, 0}}})
    {
        const AnimationCurve curve({left, right, {2, 9}});
        EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);
        EXPECT_EQ(curve.Evaluate(0.999f), 1.0f);
        EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
        EXPECT_GT(curve.Evaluate(1.5f), 5.0f); // the next segment is smooth again
    }
}

TEST(AnimationCurve, KeysAreSortedAndALaterKeyAtTheSameTimeWins)
{
    AnimationCurve curve({{3, 30}, {1, 10}, {2, 20}, {1, 11}});
    ASSERT_EQ(curve.KeyCount(), 3u);
    EXPECT_EQ(curve.Keys()[0], (Keyframe{1, 11}));
    EXPECT_EQ(curve.Keys()[2].time, 3.0f);

    EXPECT_EQ(curve.AddKey({2.5f, 25}), 2u);
    EXPECT_EQ(curve.AddKey({0, 0}), 0u);
    // Time 2 is already taken, so the key there is replaced: its index is returned and the count
    // stays at 5.
    EXPECT_EQ(curve.AddKey({2, -20, 1, 1}), 2u);
    ASSERT_EQ(curve.KeyCount(), 5u);
    EXPECT_EQ(curve.Keys()[2], (Keyframe{2, -20, 1, 1}));
    for (std::size_t i = 1; i < curve.KeyCount(); ++i)
    {
        EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
    }
}

TEST(AnimationCurve, RejectsKeysItCannotEvaluate)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve({{0, 1}});
    // An infinite time is refused, whereas an infinite tangent is valid and makes a step.
    for (const Keyframe& bad : {Keyframe{nan, 0}, Keyframe{INF, 0}, Keyframe{0, nan}, Keyframe{1, 0, nan, 0}})
    {
        EXPECT_THROW(curve.AddKey(bad), std::invalid_argument);
        EXPECT_THROW(AnimationCurve({bad}), std::invalid_argument);
    }
    // The refused keys have left the curve as it was.
    EXPECT_EQ(curve, AnimationCurve({{0, 1}}));
    EXPECT_THROW(AnimationCurve::Linear(1, 0, 1, 5), std::invalid_argument);
    EXPECT_THROW(AnimationCurve::EaseInOut(1, 0, 1, 5), std::invalid_argument);
}

TEST(AnimationCurve, SmoothTangentsBlendsTheNeighbouringSlopes)
{
    // Slope 2 into the middle key, -1 out of it.
    AnimationCurve curve({{0, 0}, {1, 2}, {3, 0}});
    // Weight 0.5 gives the mean, (2 - 1) / 2 = 0.5; weight 0 below keeps only the incoming slope,
    // 2.
    curve.SmoothTangents(1, 0.5f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 0.5f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 0.5f);
    curve.SmoothTangents(1, 0.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 2.0f);
    // The last key has a neighbour on one side only, so its slope is (0 - 2) / (3 - 1) = -1.
    curve.SmoothTangents(2);
    EXPECT_FLOAT_EQ(curve.Keys()[2].inTangent, -1.0f);

    EXPECT_THROW(curve.SmoothTangents(3), std::out_of_range);
    EXPECT_THROW(curve.SmoothTangents(0, 1.5f), std::out_of_range);
    AnimationCurve single({{0, 4, 3, 3}});
    // With no neighbours there is no slope to blend, so the tangent drops from 3 to 0.
    single.SmoothTangents(0);
    EXPECT_EQ(single.Keys()[0].outTangent, 0.0f);
}

} // namespace
} // namespace Engine
