/*
 * Checks how a rectangle is worked out from anchors, pivot, offset, size delta and scale, and
 * which values the setters refuse. The parameterised test builds a scaled parent and a child, then
 * compares the child both in its parent's space and in canvas space. The remaining tests cover the
 * canvas as the topmost rectangle and the rule that a rejected value leaves the old one in place.
 * Canvas space starts at the bottom left, with y pointing up.
 */
#include "UiFixture.h"

#include <stdexcept>

namespace Engine::UI::Testing
{
namespace
{

struct RectCase
{
    const char* name;
    // A scale of 2 therefore doubles the child's distance from (100, 300) as well as its size on
    // the canvas.
    float parentScale; ///< the 400 x 200 parent at (100, 300) is scaled about its bottom-left pivot
    // Anchors are fractions of the parent's size. The size is the span between the anchors plus
    // the size delta, so a negative delta leaves margins when the anchors are apart. The anchored
    // position is the offset of the pivot from the anchor point, and the pivot is a fraction of
    // the child's own size.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Applied about the child's own pivot, so it affects only the canvas rectangle and not the
    // local one.
    float childScale;
    Rect expectedLocal; ///< Rect(): in the parent's unscaled space
    Rect expectedWorld; ///< WorldRect(): in canvas space
};

class RectTransformTest : public UiFixture, public ::testing::WithParamInterface<RectCase>
{
};

TEST_P(RectTransformTest, PlacesTheRectangleFromAnchorsPivotAndScale)
{
    const RectCase& c = GetParam();
    RectTransform& parent = Element("Parent", root, {100, 300}, {400, 200});
    parent.GetTransform().SetLocalScale(Vec3(c.parentScale));
    // Starts as an empty rectangle at the origin, because the setters below replace its anchors,
    // pivot, position and size with those of the case.
    RectTransform& child = Element("Child", parent.GetSceneObject(), {0, 0}, {0, 0});
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.anchoredPosition);
    child.SetSizeDelta(c.sizeDelta);
    child.GetTransform().SetLocalScale(Vec3(c.childScale));

    // The local rectangle ignores both scales: "ScaledParent" and "OwnScaleAboutCentre" expect the
    // same one as "Centred".
    EXPECT_EQ(child.Rect(), c.expectedLocal);
    // With the parent scaled by 2, the local corner (150, 75) maps to 100 + 2 * 150 = 400 and 300
    // + 2 * 75 = 450. With the child scaled by 0.5 about its centre at (300, 400), a 50 x 25
    // rectangle remains, starting at (275, 387.5).
    EXPECT_EQ(child.WorldRect(), c.expectedWorld);
}

// "StretchWithMargins" has size 400 - 20 by 200 - 40, centred on (200, 100), so it starts at (10,
// 20). "TopRightCorner" puts its top-right pivot at (390, 190) and starts 50 left of and 30 below
// that, at (340, 160). "PivotAtRightEdge" ends at x 100 and so starts at 100 - 40 = 60.
// "BottomStrip" mixes both kinds of anchors: it stretches over the 400 of width, while its height
// comes from the delta of 30 alone.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformTest,
                         ::testing::Values(RectCase{"StretchWithMargins",
                                                    1,
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-20, -40},
                                                    1,
                                                    {{10, 20}, {380, 160}},
                                                    {{110, 320}, {380, 160}}},
                                           RectCase{"TopRightCorner",
                                                    1,
                                                    {1, 1},
                                                    {1, 1},
                                                    {1, 1},
                                                    {-10, -10},
                                                    {50, 30},
                                                    1,
                                                    {{340, 160}, {50, 30}},
                                                    {{440, 460}, {50, 30}}},
                                           RectCase{"Centred",
                                                    1,
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {100, 50},
                                                    1,
                                                    {{150, 75}, {100, 50}},
                                                    {{250, 375}, {100, 50}}},
                                           RectCase{"PivotAtRightEdge",
                                                    1,
                                                    {0, 0},
                                                    {0, 0},
                                                    {1, 0},
                                                    {100, 0},
                                                    {40, 40},
                                                    1,
                                                    {{60, 0}, {40, 40}},
                                                    {{160, 300}, {40, 40}}},
                                           RectCase{"BottomStrip",
                                                    1,
                                                    {0, 0},
                                                    {1, 0},
                                                    {0.5f, 0},
                                                    {0, 10},
                                                    {0, 30},
                                                    1,
                                                    {{0, 10}, {400, 30}},
                                                    {{100, 310}, {400, 30}}},
                                           RectCase{"ScaledParent",
                                                    2,
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {100, 50},
                                                    1,
                                                    {{150, 75}, {100, 50}},
                                                    {{400, 450}, {200, 100}}},
                                           RectCase{"OwnScaleAboutCentre",
                                                    1,
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {100, 50},
                                                    0.5f,
                                                    {{150, 75}, {100, 50}},
                                                    {{275, 387.5f}, {50, 25}}},
                                           RectCase{"OwnScaleAboutCorner",
                                                    1,
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {10, 10},
                                                    {100, 100},
                                                    0.5f,
                                                    {{10, 10}, {100, 100}},
                                                    {{110, 310}, {50, 50}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A separate fixture without parameters, since TEST_F cannot use the parameterised one above.
class RectTransformRootTest : public UiFixture
{
};

TEST_F(RectTransformRootTest, CanvasIsTheRootRectangle)
{
    // The component goes on the canvas object itself and reports the canvas size without any
    // anchors or size being set.
    auto& canvasRect = root.AddComponent<RectTransform>();
    EXPECT_EQ(canvasRect.WorldRect(), (Rect{{0, 0}, {1080, 1920}}));

    RectTransform& full = Element("Full", root, {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero size delta make the child cover its parent exactly.
    full.SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(full.WorldRect(), (Rect{{0, 0}, {1080, 1920}}));
    EXPECT_EQ(full.GetCanvas(), &canvas);

    // The requested size is the final one, not a delta. With stretched anchors the stored delta
    // has to make up the difference: 500 - 1080 = -580 and 1000 - 1920 = -920.
    full.SetSize({500, 1000});
    EXPECT_EQ(full.Size(), Vec2(500, 1000));
}

TEST_F(RectTransformRootTest, RejectsAnchorsAndPivotOutsideTheUnitSquare)
{
    RectTransform& rect = Element("Rect", root, {0, 0}, {10, 10});
    // One bad component is enough for a refusal, even when the other is in range.
    EXPECT_THROW(rect.SetAnchorMin({-0.1f, 0}), std::out_of_range);
    EXPECT_THROW(rect.SetAnchorMax({0, 1.5f}), std::out_of_range);
    EXPECT_THROW(rect.SetPivot({2, 0}), std::out_of_range);
    // Size deltas may be negative or large, so there is no range to violate here; a value that is
    // not a number raises the other exception type.
    EXPECT_THROW(rect.SetSizeDelta({NAN, 0}), std::invalid_argument);
    EXPECT_EQ(rect.AnchorMin(), Vec2(0, 0)) << "a refused value changes nothing";
}

} // namespace
} // namespace Engine::UI::Testing
