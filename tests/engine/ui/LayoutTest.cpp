/*
 * Checks where the vertical and horizontal layout groups put their children, and when they do it.
 * Both share one templated fixture, whose aliases give TEST_F the plain names it needs. A test
 * changes the group's settings, triggers placement by a frame, by Rebuild or by reading a
 * rectangle, and then compares canvas rectangles. With the padding taken off, the content area
 * spans x 110 to 480 and y 140 to 670.
 */
#include "UiFixture.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UI::Testing
{
namespace
{

// A 400 x 600 group at (100, 100) with padding left 10, right 20, top 30, bottom 40 and spacing 5, holding
// A (100 x 50), B (200 x 80, centre pivot), an inactive child and C (50 x 50, top-right pivot).
template <typename Group> class LayoutTest : public UiFixture
{
protected:
    LayoutTest()
    {
        // This body runs after the member initialisers below, so the group, its layout and the
        // three children already exist here.
        layout.SetPadding({10, 20, 30, 40});
        layout.SetSpacing(5);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        // Pivots differ between the children so that the expected rectangles hold only if
        // placement accounts for each pivot.
        b.SetPivot({0.5f, 0.5f});
        // If this 500 unit child were counted, the free space in the centred and expanded cases
        // would be wrong.
        Element("Hidden", group.GetSceneObject(), {0, 0}, {500, 500}).GetSceneObject().SetActive(false);
        c.SetPivot({1, 1});
    }

    // Declaration order matters: the layout and the children are built from this group, and the
    // children become siblings in the order a, b, c.
    RectTransform& group = Element("Group", root, {100, 100}, {400, 600});
    Group& layout = group.GetSceneObject().AddComponent<Group>();
    RectTransform& a = Element("A", group.GetSceneObject(), {0, 0}, {100, 50});
    RectTransform& b = Element("B", group.GetSceneObject(), {0, 0}, {200, 80});
    RectTransform& c = Element("C", group.GetSceneObject(), {0, 0}, {50, 50});
};

using VerticalLayoutTest = LayoutTest<VerticalLayoutGroup>;
using HorizontalLayoutTest = LayoutTest<HorizontalLayoutGroup>;

void ExpectRect(const RectTransform& rect, Rect expected)
{
    // Reading the rectangle also places a stale layout, so a check on staleness has to come before
    // this call. The tolerance absorbs rounding from sizes such as 340 / 3.
    const Rect actual = rect.WorldRect();
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << rect.GetSceneObject().Name();
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << rect.GetSceneObject().Name();
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << rect.GetSceneObject().Name();
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << rect.GetSceneObject().Name();
}

TEST_F(VerticalLayoutTest, StacksActiveChildrenFromTheTopInLateUpdate)
{
    scene.Frame(1 / 60.0f);
    ExpectRect(a, {{110, 620}, {100, 50}}); // the content's top edge is 700 - 30
    // Each child hangs below the one before: 620 - 5 - 80 = 535, then 535 - 5 - 50 = 480.
    ExpectRect(b, {{110, 535}, {200, 80}});
    ExpectRect(c, {{110, 480}, {50, 50}});
}

TEST_F(VerticalLayoutTest, AnUnviewedSceneLeavesTheLayoutStaleUntilARectangleIsRead)
{
    struct Case
    {
        const char* name;
        bool viewed;
    };
    for (const Case step :
         {Case{"viewed: placed in LateUpdate", true}, Case{"unviewed: placed when read", false}})
    {
        scene.SetViewed(step.viewed);
        // Moving a child by hand makes the layout stale again, which gives the second step
        // something to repair.
        a.SetAnchoredPosition({-999, -999});
        scene.Frame(1 / 60.0f);
        EXPECT_EQ(layout.Stale(), !step.viewed) << step.name;
        // Reading the anchored position does not trigger placement, so it can show the raw value
        // before ExpectRect reads the world rectangle.
        EXPECT_EQ(a.AnchoredPosition() == Vec2(-999, -999), !step.viewed)
            << step.name << ": nothing is placed before a read";
        ExpectRect(a, {{110, 620}, {100, 50}});
        EXPECT_FALSE(layout.Stale()) << step.name;
        ExpectRect(c, {{110, 480}, {50, 50}});
    }
}

TEST_F(VerticalLayoutTest, CentresTheStackAndControlsTheWidth)
{
    layout.SetChildAlignment(Alignment::MiddleCenter);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(true);
    layout.Rebuild();
    // 530 units of content height hold 190 of children: 170 free above and below.
    ExpectRect(a, {{110, 450}, {370, 50}});
    ExpectRect(b, {{110, 365}, {370, 80}});
    ExpectRect(c, {{110, 310}, {370, 50}});
}

TEST_F(VerticalLayoutTest, ForceExpandedControlledHeightsFillTheContent)
{
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandHeight(true);
    layout.Rebuild();
    // The children and gaps need 50 + 80 + 50 + 2 * 5 = 190 of the 530 units, and the remaining
    // 340 are shared equally among three children.
    const float extra = 340.0f / 3;
    ExpectRect(a, {{110, 670 - 50 - extra}, {100, 50 + extra}});
    ExpectRect(c, {{110, 140}, {50, 50 + extra}}); // down to the bottom padding
}

TEST_F(HorizontalLayoutTest, RowsChildrenFromTheLeftWithAlignment)
{
    layout.SetChildAlignment(Alignment::LowerRight);
    layout.Rebuild();
    // 370 units of content width hold 360 of children: the row starts 10 units in.
    ExpectRect(a, {{120, 140}, {100, 50}});
    ExpectRect(b, {{225, 140}, {200, 80}});
    ExpectRect(c, {{430, 140}, {50, 50}});
}

} // namespace
} // namespace Engine::UI::Testing
