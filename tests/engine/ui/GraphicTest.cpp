/*
 * Checks how images and text behave on a canvas: tint and group alpha, draw order, hit testing,
 * partial fills, aspect fitting and font size limits. The fixture puts one image on the root
 * canvas before a test body runs, so that image is the first graphic drawn and covers x 100 to
 * 500, y 100 to 200. The fill tests reuse it through a parameterised fixture and compare
 * rectangles in canvas space, where y points up. The raycast test checks its answers twice,
 * against fixed expectations and against the draw order.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::UI::Testing
{
namespace
{

class GraphicTest : public UiFixture
{
protected:
    Image& image = *Panel("Bar", root, {100, 100}, {400, 100}).GetComponent<Image>();
};

TEST_F(GraphicTest, EffectiveAlphaMultipliesTheEnabledGroupsAbove)
{
    SceneObject& popup = scene.CreateObject("Popup", &root.GetTransform());
    // Moves the image under the popup so that two groups, one on the popup and one on the root,
    // lie above it.
    image.GetTransform().SetParent(&popup.GetTransform(), false);
    image.SetColor({1, 0, 0, 0.5f});
    root.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& popupGroup = popup.AddComponent<CanvasGroup>();
    popupGroup.SetAlpha(2); // clamped to 1
    // Own alpha 0.5 times root group 0.5 times popup group 1 gives 0.25. With the popup group at
    // 0.5 the product is 0.125, and disabling that group drops its factor, which brings back 0.25.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.25f);
    popupGroup.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.125f);
    popupGroup.SetEnabled(false);
    EXPECT_EQ(image.DrawColor(), (Color{1, 0, 0, 0.25f}));
}

TEST_F(GraphicTest, CanvasListsGraphicsInDrawOrder)
{
    SceneObject& back = Panel("Back", root, {0, 0}, {10, 10});
    SceneObject& child = Panel("BackChild", back, {0, 0}, {10, 10});
    SceneObject& front = Panel("Front", root, {0, 0}, {10, 10});
    Panel("Hidden", root, {0, 0}, {10, 10}).SetActive(false);
    // A parent comes before its child, and a whole subtree before the next sibling, so BackChild
    // precedes Front. The inactive panel is left out.
    const std::vector<Graphic*> expected{&image, back.GetComponent<Image>(), child.GetComponent<Image>(),
                                         front.GetComponent<Image>()};
    EXPECT_EQ(canvas.GraphicsInDrawOrder(), expected);
}

TEST_F(GraphicTest, TheRaycastFindsTheLastDrawnGraphicUnderThePoint)
{
    SceneObject& back = Panel("Back", root, {0, 0}, {300, 300});
    SceneObject& child = Panel("BackChild", back, {50, 50}, {100, 100});
    SceneObject& front = Panel("Front", root, {200, 200}, {300, 300});
    Panel("Hidden", root, {0, 0}, {600, 600}).SetActive(false);
    Image& disabled = *Panel("Disabled", front, {200, 200}, {50, 50}).GetComponent<Image>();
    disabled.SetEnabled(false);
    struct Case
    {
        const char* name;
        Vec2 point;
        const Graphic* expected;
    };
    // Child positions are relative to their parent. On the canvas Back covers 0 to 300, BackChild
    // 50 to 150, Front 200 to 500 and Disabled 400 to 450 on both axes. So (420, 420) lies in
    // Hidden, Disabled and Front but must hit Front, and (590, 590) lies only in Hidden and hits
    // nothing.
    const Case cases[] = {
        {"a child above its parent", {60, 60}, child.GetComponent<Image>()},
        {"a parent outside its child", {20, 20}, back.GetComponent<Image>()},
        {"a later sibling above an earlier one's child", {250, 250}, front.GetComponent<Image>()},
        {"an element drawn before the others", {400, 150}, &image},
        {"nothing hidden or disabled is hit", {420, 420}, front.GetComponent<Image>()},
        {"outside everything", {590, 590}, nullptr},
    };
    const std::vector<Graphic*> drawn = canvas.GraphicsInDrawOrder();
    for (const Case& c : cases)
    {
        EXPECT_EQ(canvas.Raycast(c.point), c.expected) << c.name;
        // Walks the draw order backwards, so the first graphic that passes its own hit test is the
        // one drawn last. Raycast has to agree with it.
        const auto topmost = std::find_if(drawn.rbegin(), drawn.rend(),
                                          [&](const Graphic* graphic) { return graphic->HitTest(c.point); });
        EXPECT_EQ(canvas.Raycast(c.point), topmost == drawn.rend() ? nullptr : *topmost)
            << c.name << ": the topmost of the draw order";
    }
}

struct FillCase
{
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    Rect expected;
};

class ImageFillTest : public GraphicTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(ImageFillTest, LinearFillDrawsPartOfTheRectangle)
{
    const FillCase& c = GetParam();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    // Amounts outside 0 to 1 are accepted and clamped, so 3 fills the whole width and -1 leaves a
    // rectangle of zero width.
    image.SetFillAmount(c.amount);
    EXPECT_EQ(image.FilledRect(), c.expected);
}

// A quarter of the 400 wide image is 100 units, so filling from the right starts at 500 - 100 =
// 400. Half of the 100 high image is 50, so filling from the top starts at 200 - 50 = 150. A
// radial fill keeps the full rectangle, because its amount shows up in the sweep angle instead.
// The case names become test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"FromLeft", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {{100, 100}, {100, 100}}},
        FillCase{"FromRight", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{400, 100}, {100, 100}}},
        FillCase{"FromBottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {{100, 100}, {400, 50}}},
        FillCase{"FromTop", FillMethod::Vertical, FillOrigin::Top, 0.5f, {{100, 150}, {400, 50}}},
        FillCase{"AmountClampedHigh", FillMethod::Horizontal, FillOrigin::Left, 3, {{100, 100}, {400, 100}}},
        FillCase{"AmountClampedLow", FillMethod::Horizontal, FillOrigin::Left, -1, {{100, 100}, {0, 100}}},
        FillCase{
            "RadialCoversTheRect", FillMethod::Radial360, FillOrigin::Top, 0.5f, {{100, 100}, {400, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicTest, RadialFillStartsAtItsOriginAndSweepsByItsDirection)
{
    image.SetType(ImageType::Filled);
    image.SetFillOrigin(FillOrigin::Top);
    image.SetFillAmount(0.25f);
    // The top origin lies at 90 degrees, and an amount of 0.25 sweeps a quarter of 360 degrees.
    EXPECT_FLOAT_EQ(image.RadialStartDegrees(), 90);
    EXPECT_FLOAT_EQ(image.RadialSweepDegrees(), -90) << "clockwise on screen is negative with y up";
    image.SetFillClockwise(false);
    EXPECT_FLOAT_EQ(image.RadialSweepDegrees(), 90);
}

TEST_F(GraphicTest, FitToAspectCentresTheLargestFittingRectangle)
{
    // The height limits the first case: 100 * 2 = 200 wide, with (400 - 200) / 2 = 100 left on
    // each side. The width limits the second: 100 / 0.5 = 200 high, again with 100 left over at
    // both ends.
    EXPECT_EQ(Image::FitToAspect({{0, 0}, {400, 100}}, 2), (Rect{{100, 0}, {200, 100}}));
    EXPECT_EQ(Image::FitToAspect({{0, 0}, {100, 400}}, 0.5f), (Rect{{0, 100}, {100, 200}}));
}

TEST_F(GraphicTest, TextRefusesFontSizesThatCannotBeDrawn)
{
    auto& label = Element("Label", root, {0, 0}, {300, 80}).GetSceneObject().AddComponent<Text>();
    label.SetContent("Play \xE2\x96\xB6");
    label.SetFontSize(48);
    EXPECT_THROW(label.SetFontSize(0), std::out_of_range);
    // NaN compares false with everything, so a plain "not above zero" comparison and a NaN check
    // are different things; both inputs must throw and leave the 48 in place.
    EXPECT_THROW(label.SetFontSize(NAN), std::out_of_range);
    EXPECT_FLOAT_EQ(label.FontSize(), 48);
    EXPECT_EQ(label.Alignment(), Alignment::MiddleCenter);
}

} // namespace
} // namespace Engine::UI::Testing
