/*
 * Paints images through the real painter and judges the result by counting pixels in the frame
 * read back. A test builds its elements in the fixture's scene, calls Paint once, then queries the
 * stored frame, so changes made after Paint would not show in the counts. Boxes are written in
 * window pixels with y down and go through CanvasRect, which flips them into the canvas's y-up
 * units. Parameterised suites share one body across fill shapes, sprites and ways of hiding an
 * image.
 */
#include "PaintFixture.h"

#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <string>

namespace Engine::Testing
{
namespace
{

// The same colours in two forms: float channels for what is painted, bytes for what is read back.
constexpr Color RED{1, 0, 0, 1};
constexpr Rgb RED_PIXEL{255, 0, 0};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Rgb BLUE_PIXEL{0, 0, 255};

class ImagePaint : public PaintFixture
{
};

TEST_F(ImagePaint, AFullScreenRedImagePaintsTheWholeFrameRed)
{
    AddImage(CanvasRect(WHOLE), RED);
    Paint();
    EXPECT_EQ(CountColor(WHOLE, RED_PIXEL), WHOLE.Area());
}

TEST_F(ImagePaint, HigherSortingOrderCanvasDrawsOnTopWhateverTheCreationOrder)
{
    // The fixture's canvas exists first, so if creation order decided, the later red canvas would
    // cover it. Order 5 against 1 must win instead.
    canvas->SetSortingOrder(5);
    AddImage(CanvasRect(WHOLE), BLUE);
    SceneObject& lower = scene.CreateObject("LowerCanvas");
    auto& lowerCanvas = lower.AddComponent<UI::Canvas>();
    // The second canvas needs the same reference and screen size as the fixture's, or CanvasRect
    // would not map to the same pixels.
    lowerCanvas.SetReferenceResolution({WIDTH, HEIGHT});
    lowerCanvas.SetScreenSize(WIDTH, HEIGHT);
    lowerCanvas.SetSortingOrder(1);
    AddImage(CanvasRect(WHOLE), RED, "", &lower);
    Paint();
    EXPECT_EQ(CountColor(WHOLE, BLUE_PIXEL), WHOLE.Area());
}

TEST_F(ImagePaint, LaterSiblingsAndChildrenDrawOverEarlierOnes)
{
    UI::Image& back = AddImage(CanvasRect(WHOLE), RED);
    // A child is placed relative to its parent's corner. The parent starts at (0, 0), so the
    // window box still holds, and the child hides 100 * 80 = 8000 of the 32000 red pixels.
    AddImage(CanvasRect({50, 40, 150, 120}), BLUE, "", &back.GetSceneObject());
    Paint();
    EXPECT_EQ(CountColor({50, 40, 150, 120}, BLUE_PIXEL), 100 * 80);
    EXPECT_EQ(CountColor(WHOLE, RED_PIXEL), WHOLE.Area() - 100 * 80);
}

struct LinearFillCase
{
    const char* name;
    UI::FillMethod method;
    UI::FillOrigin origin;
    float amount;
    PixelBox covered; ///< where the fill shows, window pixels (y down)
};

class LinearFill : public PaintFixture, public ::testing::WithParamInterface<LinearFillCase>
{
};

TEST_P(LinearFill, CoversTheFilledShareFromItsOrigin)
{
    const LinearFillCase& c = GetParam();
    UI::Image& image = AddImage(CanvasRect(WHOLE), RED);
    image.SetType(UI::ImageType::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    Paint();
    // The two counts work together: the first proves the expected box is full, the second that no
    // ink lies elsewhere. For a quarter from the left, 0.25 * 200 = 50 columns, so both must be 50
    // * 160 = 8000.
    EXPECT_EQ(CountColor(c.covered, RED_PIXEL), c.covered.Area());
    EXPECT_EQ(CountInk(WHOLE), c.covered.Area()) << "nothing is drawn beyond the filled share";
}

// Boxes have y down, so a fill from the bottom occupies the larger y values, 80 to 160. The empty
// case expects zero from both counts.
INSTANTIATE_TEST_SUITE_P(
    Fills, LinearFill,
    ::testing::Values(
        LinearFillCase{
            "QuarterFromLeft", UI::FillMethod::Horizontal, UI::FillOrigin::Left, 0.25f, {0, 0, 50, 160}},
        LinearFillCase{
            "QuarterFromRight", UI::FillMethod::Horizontal, UI::FillOrigin::Right, 0.25f, {150, 0, 200, 160}},
        LinearFillCase{
            "HalfFromBottom", UI::FillMethod::Vertical, UI::FillOrigin::Bottom, 0.5f, {0, 80, 200, 160}},
        LinearFillCase{
            "QuarterFromTop", UI::FillMethod::Vertical, UI::FillOrigin::Top, 0.25f, {0, 0, 200, 40}},
        LinearFillCase{"Empty", UI::FillMethod::Horizontal, UI::FillOrigin::Left, 0, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RadialCase
{
    const char* name;
    float amount;
    bool clockwise;
    float leftShare;  ///< share of the disc's left half that is filled
    float rightShare; ///< share of its right half
};

class RadialFill : public PaintFixture, public ::testing::WithParamInterface<RadialCase>
{
};

TEST_P(RadialFill, SweepsTheDiscFromTheBottomInItsDirection)
{
    const RadialCase& c = GetParam();
    const PixelBox square{40, 20, 160, 140}; // a disc of radius 60 about (100, 80)
    UI::Image& image = AddImage(CanvasRect(square), RED, "Circle");
    image.SetType(UI::ImageType::Filled);
    image.SetFillMethod(UI::FillMethod::Radial360);
    image.SetFillOrigin(UI::FillOrigin::Bottom);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    Paint();
    // Half the disc is about 5655 pixels. The 0.04 tolerance allows some 226 of them for the
    // curved rim, where blended pixels may be too far from pure red to count.
    const float halfDisc = 0.5f * Math::PI * 60 * 60;
    EXPECT_NEAR(CountColor({40, 20, 100, 140}, RED_PIXEL) / halfDisc, c.leftShare, 0.04f);
    EXPECT_NEAR(CountColor({100, 20, 160, 140}, RED_PIXEL) / halfDisc, c.rightShare, 0.04f);
    EXPECT_EQ(CountInk({0, 0, 40, 160}) + CountInk({160, 0, 200, 160}), 0) << "nothing outside the disc";
}

// Clockwise from the bottom climbs the left side first. A quarter turn therefore fills the lower
// left quadrant, which is half of the left half and none of the right.
INSTANTIATE_TEST_SUITE_P(Sweeps, RadialFill,
                         ::testing::Values(RadialCase{"HalfClockwiseFillsTheLeft", 0.5f, true, 1, 0},
                                           RadialCase{"HalfCounterClockwiseFillsTheRight", 0.5f, false, 0, 1},
                                           RadialCase{"QuarterClockwise", 0.25f, true, 0.5f, 0},
                                           RadialCase{"Full", 1, true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImagePaint, ARadialFillOfAPlainImageSweepsItsWholeRectangle)
{
    UI::Image& image = AddImage(CanvasRect(WHOLE), RED);
    image.SetType(UI::ImageType::Filled);
    image.SetFillMethod(UI::FillMethod::Radial360);
    // Origin and direction are left unset, so the check on the left half below also pins their
    // defaults: from the bottom, clockwise.
    image.SetFillAmount(0.5f);
    Paint();
    EXPECT_NEAR(static_cast<float>(CountColor(WHOLE, RED_PIXEL)) / WHOLE.Area(), 0.5f, 0.02f);
    EXPECT_EQ(CountColor({0, 0, 100, 160}, RED_PIXEL), 100 * 160)
        << "clockwise from the bottom fills the left";
}

struct SpriteCase
{
    const char* sprite;
};

class SpritePaint : public PaintFixture, public ::testing::WithParamInterface<SpriteCase>
{
};

TEST_P(SpritePaint, DrawsInsideItsRectangleOnly)
{
    const PixelBox box{50, 30, 150, 130};
    AddImage(CanvasRect(box), Color::White(), GetParam().sprite);
    Paint();
    // The box holds 10000 pixels, so a sprite must ink more than 1250. This low bar suits sparse
    // shapes while still failing a sprite that draws nothing.
    EXPECT_GT(CountInk(box), box.Area() / 8);
    EXPECT_EQ(CountInk(WHOLE), CountInk(box));
}

// The last name exercises the fallback shape, which has to stay inside its rectangle as well.
INSTANTIATE_TEST_SUITE_P(Sprites, SpritePaint,
                         ::testing::Values(SpriteCase{"RoundedButton"}, SpriteCase{"RoundedPanel"},
                                           SpriteCase{"Coin"}, SpriteCase{"Icon_Booster"},
                                           SpriteCase{"HandTap"}, SpriteCase{"HandSwipe"}, SpriteCase{"Car"},
                                           SpriteCase{"Gear"}, SpriteCase{"NoSuchSprite"}),
                         [](const auto& info) { return std::string(info.param.sprite); });

TEST_F(ImagePaint, AnUnknownSpriteIsARoundedRectangleOfTheImageColour)
{
    AddImage(CanvasRect({50, 30, 150, 130}), RED, "NotDrawnYet");
    Paint();
    EXPECT_EQ(At(100, 80), RED_PIXEL);
    // This pixel is one step in from the box's corner at (50, 30), so a square-cornered fill would
    // colour it.
    EXPECT_EQ(At(51, 31), BACKGROUND) << "the corners are rounded off";
}

TEST_F(ImagePaint, TheButtonSpriteHasADarkerBottomEdge)
{
    AddImage(CanvasRect({20, 40, 180, 120}), RED, "RoundedButton");
    Paint();
    const Rgb face = At(100, 60);
    // Row 117 is three above the box's end at 120. Its red must lie between 81 and 214: darker
    // than the face, yet well above the background's 16.
    const Rgb edge = At(100, 117);
    EXPECT_EQ(face, RED_PIXEL);
    EXPECT_LT(edge[0], face[0] - 40);
    EXPECT_GT(edge[0], 80);
}

TEST_F(ImagePaint, PreserveAspectKeepsACoinRound)
{
    UI::Image& coin = AddImage(CanvasRect({0, 40, 200, 120}), Color::White(), "Coin");
    coin.SetPreserveAspect(true);
    Paint();
    // Keeping the aspect in a 200 x 80 box gives an 80 pixel disc spanning x 60 to 140. The
    // checked strips stop 5 pixels short of it on both sides.
    EXPECT_EQ(CountInk({0, 0, 55, 160}) + CountInk({145, 0, 200, 160}), 0) << "an 80 px disc in the middle";
    // A full disc of radius 40 has about 5027 pixels, so 4000 leaves room for rim and shading.
    EXPECT_GT(CountInk({60, 40, 140, 120}), 4000);
}

struct HiddenCase
{
    const char* name;
    // Runs after the image is built and before Paint, so it may alter the image, its object or its
    // parent.
    std::function<void(UI::Image&)> hide;
};

class HiddenImage : public PaintFixture, public ::testing::WithParamInterface<HiddenCase>
{
};

TEST_P(HiddenImage, DrawsNothing)
{
    UI::Image& image = AddImage(CanvasRect(WHOLE), RED);
    GetParam().hide(image);
    Paint();
    EXPECT_EQ(CountInk(WHOLE), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenImage,
    ::testing::Values(
        HiddenCase{"CanvasGroupAlphaZero", [](UI::Image& image)
                   { image.GetSceneObject().AddComponent<UI::CanvasGroup>().SetAlpha(0); }},
        HiddenCase{
            "ParentGroupAlphaZero", [](UI::Image& image)
            { image.GetTransform().Parent()->GetSceneObject().AddComponent<UI::CanvasGroup>().SetAlpha(0); }},
        HiddenCase{"InactiveObject", [](UI::Image& image) { image.GetSceneObject().SetActive(false); }},
        HiddenCase{"DisabledImage", [](UI::Image& image) { image.SetEnabled(false); }},
        HiddenCase{"DisabledCanvas",
                   [](UI::Image& image) {
                       // AddImage was given no parent, so the image's parent is the fixture's
                       // canvas object.
                       image.GetTransform().Parent()->GetSceneObject().GetComponent<UI::Canvas>()->SetEnabled(
                           false);
                   }},
        HiddenCase{"TransparentColour",
                   [](UI::Image& image) {
                       image.SetColor({1, 0, 0, 0});
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImagePaint, HalfGroupAlphaBlendsWithTheBackground)
{
    AddImage(CanvasRect(WHOLE), RED).GetSceneObject().AddComponent<UI::CanvasGroup>().SetAlpha(0.5f);
    Paint();
    const Rgb pixel = At(100, 80);
    // Red should be (255 + 16) / 2 = 135 and blue 48 / 2 = 24, with 3 either way for rounding.
    EXPECT_NEAR(pixel[0], (255 + BACKGROUND[0]) / 2, 3);
    EXPECT_NEAR(pixel[2], BACKGROUND[2] / 2, 3);
}

TEST_F(ImagePaint, ACanvasBehindTheWindowSizeIsStretchedOntoTheWindow)
{
    // The canvas now believes the screen is 100 x 80 while the painter still gets a 200 x 160
    // window. The image's 100 units become 50 on that screen and are doubled to 100 pixels;
    // without stretching it would cover a quarter of the expected area.
    canvas->SetScreenSize(WIDTH / 2.0f, HEIGHT / 2.0f);
    AddImage(CanvasRect({0, 0, 100, 80}), RED); // the top-left quarter of the canvas
    Paint();
    EXPECT_EQ(CountColor({0, 0, 100, 80}, RED_PIXEL), 100 * 80);
    EXPECT_EQ(CountInk(WHOLE), 100 * 80);
}

} // namespace
} // namespace Engine::Testing
