/*
 * Fixes the conventions of the math helpers, such as rotation order, turn direction and angle
 * range, by comparing results with known angles, and checks that the random generator repeats
 * itself for a given seed.
 */
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine
{
namespace
{

TEST(Math, EulerComposesZThenXThenY)
{
    const Quat q = Math::Euler(Vec3(30, 40, 50));
    // The rightmost factor acts first, so this turns about Z, then X, then Y.
    const Quat expected =
        Math::AngleAxis(40, Math::UP) * Math::AngleAxis(30, Math::RIGHT) * Math::AngleAxis(50, Math::FORWARD);
    // q and -q are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(Math, EulerAnglesRoundTripIntoZeroTo360)
{
    struct Case
    {
        Vec3 in;
        Vec3 out;
    };
    // Negative angles and full turns come back in the 0 to 360 range: -10 becomes 350 and 370
    // becomes 10.
    for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                          Case{{0, 370, 0}, {0, 10, 0}}, Case{{45, 0, 0}, {45, 0, 0}}})
    {
        const Vec3 e = Math::EulerAngles(Math::Euler(c.in));
        EXPECT_NEAR(e.x, c.out.x, 1e-3f);
        EXPECT_NEAR(e.y, c.out.y, 1e-3f);
        EXPECT_NEAR(e.z, c.out.z, 1e-3f);
    }
}

TEST(Math, SignedAngleIsPositiveForAClockwiseTurnSeenFromAbove)
{
    EXPECT_NEAR(Math::SignedAngle(Math::FORWARD, Math::RIGHT, Math::UP), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::SignedAngle(Math::FORWARD, -Math::RIGHT, Math::UP), -90.0f, 1e-4f);
    EXPECT_NEAR(Math::Angle(Vec3(0, 0, 3), Vec3(2, 0, 2)), 45.0f, 1e-4f) << "inputs need not be unit";
    EXPECT_EQ(Math::Angle(Vec3(0), Math::UP), 0.0f) << "degenerate input";
}

TEST(Math, LookRotationAndInterpolationTakeTheShortPath)
{
    const Quat right = Math::LookRotation(Math::RIGHT);
    EXPECT_NEAR(glm::length(right * Math::FORWARD - Math::RIGHT), 0.0f, 1e-5f);
    const Quat straightUp = Math::LookRotation(Math::UP, Math::UP); // parallel to up: still valid
    EXPECT_NEAR(glm::length(straightUp * Math::FORWARD - Math::UP), 0.0f, 1e-5f);

    const Quat a = Math::Euler(Vec3(0, 10, 0));
    // The flipped sign makes the dot product with a negative. Interpolation has to allow for that,
    // or it would miss the halfway angle of 20 degrees.
    const Quat b = -Math::Euler(Vec3(0, 30, 0)); // same rotation, opposite sign
    for (const Quat& mid : {Math::Slerp(a, b, 0.5f), Math::Lerp(a, b, 0.5f)})
    {
        EXPECT_NEAR(Math::EulerAngles(mid).y, 20.0f, 1e-3f);
    }
    EXPECT_NEAR(Math::EulerAngles(Math::Slerp(a, b, 7.0f)).y, 30.0f, 1e-3f) << "t is clamped";
}

TEST(Random, SameSeedRepeatsAndRangesStayInside)
{
    Random first(42);
    Random second(42);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
    {
        // The upper bound is excluded for integers, so 0 to 5 yields 0 to 4. Both generators must
        // be asked in the same order to stay in step.
        const int v = first.Range(0, 5);
        EXPECT_EQ(v, second.Range(0, 5));
        seen.insert(v);
        const float f = first.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, second.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(first.Range(3, 3), 3) << "empty range";
}

} // namespace
} // namespace Engine
