/*
 * Checks the conversion of a screen's safe area into anchors, so that an element follows it at
 * whatever size the canvas has. The valid cases compare both anchors, and the error test confirms
 * that refused input leaves them as they were.
 */
#include "UiFixture.h"

#include "engine/ui/SafeArea.h"

#include <stdexcept>

namespace Engine::UI::Testing
{
namespace
{

struct SafeAreaCase
{
    const char* name;
    // Position and size in pixels of the screen passed along with it, not in canvas units.
    SafeAreaRect safeArea;
    Vec2 expectedMin, expectedMax;
};

class SafeAreaTest : public UiFixture, public ::testing::WithParamInterface<SafeAreaCase>
{
};

TEST_P(SafeAreaTest, AnchorsFollowTheSafeAreaAsFractionsOfTheScreen)
{
    RectTransform& rect = Element("SafeArea", root, {0, 0}, {0, 0});
    ApplySafeArea(rect, GetParam().safeArea, {1000, 2000});
    EXPECT_EQ(rect.AnchorMin(), GetParam().expectedMin);
    EXPECT_EQ(rect.AnchorMax(), GetParam().expectedMax);
}

// "NotchAndHomeBar" gives 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95. "RoundedPastTheEdge"
// gives -0.001 and 1.001, which must be clamped because the anchor setters throw outside 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaTest,
    ::testing::Values(SafeAreaCase{"WholeScreen", {{0, 0}, {1000, 2000}}, {0, 0}, {1, 1}},
                      SafeAreaCase{"NotchAndHomeBar", {{0, 100}, {1000, 1800}}, {0, 0.05f}, {1, 0.95f}},
                      SafeAreaCase{"LandscapeCutout", {{125, 0}, {750, 2000}}, {0.125f, 0}, {0.875f, 1}},
                      SafeAreaCase{"RoundedPastTheEdge", {{-1, 0}, {1002, 2000}}, {0, 0}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class SafeAreaErrorTest : public UiFixture
{
};

TEST_F(SafeAreaErrorTest, RefusesImpossibleInputAndKeepsTheAnchors)
{
    RectTransform& rect = Element("SafeArea", root, {0, 0}, {0, 0});
    // A zero screen width would be a divisor, so it is refused even though the area itself is
    // valid.
    EXPECT_THROW(ApplySafeArea(rect, {{0, 0}, {100, 100}}, {0, 2000}), std::out_of_range);
    EXPECT_THROW(ApplySafeArea(rect, {{0, 0}, {-5, 100}}, {1000, 2000}), std::invalid_argument);
    EXPECT_THROW(ApplySafeArea(rect, {{NAN, 0}, {100, 100}}, {1000, 2000}), std::invalid_argument);
    EXPECT_EQ(rect.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), Vec2(0, 0));
}

} // namespace
} // namespace Engine::UI::Testing
