/*
 * Paints texts, world labels and badges into a picture and judges layout, colour and visibility by
 * the pixels that come out. A test sets up its objects through the fixture, calls Paint, and then
 * counts pixels or takes the box around the ink. A further Paint in the same test shows the
 * changed scene alone, so two results can be compared. Canvas texts are placed by their rectangle,
 * while labels and badges follow the function handed to Paint, which turns a world position into a
 * screen point with a depth, or into nothing.
 */
#include "PaintFixture.h"

#include "engine/render/WorldBadge.h"
#include "engine/ui/CanvasGroup.h"

#include <imgui.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine::Testing
{
namespace
{

/// The bounding box of every non-background pixel.
struct InkBounds
{
    // Starts inside out, so the first inked pixel sets all four sides. With no ink x0 stays above
    // x1, which is how a test tells an empty picture. The far sides x1 and y1 are exclusive, so x1
    // - x0 is the width in pixels.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

class TextPaint : public PaintFixture
{
protected:
    InkBounds Bounds() const
    {
        InkBounds bounds;
        for (int y = 0; y < HEIGHT; ++y)
        {
            for (int x = 0; x < WIDTH; ++x)
            {
                // A box one pixel wide and high makes CountInk answer for a single pixel, so this
                // scan and the counting tests share one idea of what background is.
                if (CountInk({x, y, x + 1, y + 1}) > 0)
                {
                    bounds = {std::min(bounds.x0, x), std::min(bounds.y0, y), std::max(bounds.x1, x + 1),
                              std::max(bounds.y1, y + 1)};
                }
            }
        }
        return bounds;
    }
};

TEST_F(TextPaint, ALabelInksItsRectangleAndNothingOutside)
{
    const PixelBox box{20, 50, 180, 110};
    AddText(CanvasRect(box), "Play 42", 40, UI::Alignment::MiddleCenter);
    Paint();
    EXPECT_GT(CountInk(box), 300);
    // Equal counts for the box and the whole picture mean that no inked pixel lies outside the
    // box.
    EXPECT_EQ(CountInk(WHOLE), CountInk(box));
}

TEST_F(TextPaint, LabelsTakeTheirColourAndTheGroupAlpha)
{
    UI::Text& text = AddText(CanvasRect(WHOLE), "MMMM", 60, UI::Alignment::MiddleCenter);
    text.SetColor({0, 1, 0, 1});
    Paint();
    EXPECT_GT(CountColor(WHOLE, {0, 255, 0}), 300);
    // The group sits on the text's own object; its alpha of 0 has to override the text's colour,
    // whose alpha is still 1.
    text.GetSceneObject().AddComponent<UI::CanvasGroup>().SetAlpha(0);
    Paint();
    EXPECT_EQ(CountInk(WHOLE), 0);
}

// The glyphs live in a one-channel texture read as white with their coverage as alpha: a quarter of an
// RGBA atlas, with the same look (the full-coverage middle of a stroke is exactly the text colour).
TEST_F(TextPaint, TheFontAtlasHasOneChannelAndGlyphsKeepTheirExactColour)
{
    ImGuiIO& io = ImGui::GetIO();
    // ImGui keeps the texture as an opaque handle; here it carries the OpenGL texture name, so it
    // goes through an integer of pointer size before it is narrowed.
    const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(io.Fonts->TexID));
    ASSERT_NE(texture, 0u);
    // The level query reads whichever texture is bound, so the atlas must be bound first; binding
    // 0 afterwards keeps it from staying bound for the next paint.
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(format, GL_R8);

    for (const Color& color : {Color{1, 0.85f, 0.2f, 1}, Color{0.2f, 0.4f, 1, 1}, Color{1, 1, 1, 1}})
    {
        UI::Text& text = AddText(CanvasRect(WHOLE), "IIII", 90, UI::Alignment::MiddleCenter);
        text.SetColor(color);
        Paint();
        // Channels are rounded to the nearest byte before the exact comparison: 0.85 * 255 =
        // 216.75 becomes 217, where truncation would give 216 and match nothing.
        const Rgb exact{static_cast<std::uint8_t>(std::lround(color.r * 255)),
                        static_cast<std::uint8_t>(std::lround(color.g * 255)),
                        static_cast<std::uint8_t>(std::lround(color.b * 255))};
        int matching = 0;
        for (int y = 0; y < HEIGHT; ++y)
        {
            for (int x = 0; x < WIDTH; ++x)
            {
                matching += At(x, y) == exact ? 1 : 0;
            }
        }
        EXPECT_GT(matching, 400) << "strokes in the exact colour " << int(exact[0]) << "," << int(exact[1])
                                 << "," << int(exact[2]);
        // The label is destroyed and a frame is run before the next colour, so that each count
        // comes from one label only.
        scene.Destroy(text.GetSceneObject());
        scene.Frame(0.02f);
    }
}

struct AlignmentCase
{
    const char* name;
    UI::Alignment alignment;
    bool left, right, top, bottom; ///< which edges of the box the text hugs
};

class TextAlignment : public TextPaint, public ::testing::WithParamInterface<AlignmentCase>
{
};

// Each edge is compared with a flag, so a case fails both when the text misses an edge it should
// hug and when it touches one it should not. The box spans 10 to 190 across and 10 to 150 down;
// hugging means ink within 10 pixels of a side, or within 15 of the top or bottom, where a line
// has room above and below its letters.
TEST_P(TextAlignment, PlacesTheLineInItsBox)
{
    const AlignmentCase& c = GetParam();
    AddText(CanvasRect({10, 10, 190, 150}), "Go", 30, c.alignment);
    Paint();
    const InkBounds ink = Bounds();
    ASSERT_LT(ink.x0, ink.x1) << "something was drawn";
    EXPECT_EQ(ink.x0 < 20, c.left) << ink.x0;
    EXPECT_EQ(ink.x1 > 180, c.right) << ink.x1;
    EXPECT_EQ(ink.y0 < 25, c.top) << ink.y0;
    EXPECT_EQ(ink.y1 > 135, c.bottom) << ink.y1;
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, TextAlignment,
    ::testing::Values(AlignmentCase{"UpperLeft", UI::Alignment::UpperLeft, true, false, true, false},
                      AlignmentCase{"MiddleCenter", UI::Alignment::MiddleCenter, false, false, false, false},
                      AlignmentCase{"LowerRight", UI::Alignment::LowerRight, false, true, false, true},
                      AlignmentCase{"UpperRight", UI::Alignment::UpperRight, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextPaint, WrappingBreaksALongLineInsideTheBoxWidth)
{
    const PixelBox box{40, 0, 160, 160};
    UI::Text& text =
        AddText(CanvasRect(box), "tap and hold the screen to drive your car", 24, UI::Alignment::UpperCenter);
    Paint();
    const InkBounds wrapped = Bounds();
    EXPECT_GE(wrapped.x0, 40);
    EXPECT_LE(wrapped.x1, 160);
    // Two lines of size 24 fill about 48 pixels, so more than that needs a third line.
    EXPECT_GT(wrapped.y1 - wrapped.y0, 2 * 24) << "at least three lines";

    // The same text in the same box is painted again. Being centred, the unbroken line spills past
    // 40 on the left as well as past 160 on the right.
    text.SetWrap(false);
    Paint();
    const InkBounds oneLine = Bounds();
    EXPECT_LT(oneLine.x0, 40) << "an unwrapped line overflows both sides";
    EXPECT_GT(oneLine.x1, 160);
    EXPECT_LT(oneLine.y1 - oneLine.y0, 24);
}

TEST_F(TextPaint, ShrinkToFitKeepsAnOverlongLineInsideItsBox)
{
    const PixelBox box{40, 60, 160, 100};
    UI::Text& text = AddText(CanvasRect(box), "Second place, well driven!", 32, UI::Alignment::MiddleCenter);
    // Wrapping is turned off first; otherwise the long text could fit the width by breaking into
    // lines, and shrinking would not be put to the test.
    text.SetWrap(false);
    text.SetShrinkToFit(true);
    Paint();
    const InkBounds shrunk = Bounds();
    EXPECT_GE(shrunk.x0, 40);
    EXPECT_LE(shrunk.x1, 160);
    EXPECT_LT(shrunk.y1 - shrunk.y0, 32) << "still one line, only smaller";

    // Shrinking has to be worked out afresh for each content. The first text squeezes 26
    // characters into 120 pixels, under 5 each; a size left over from it would keep this short
    // word below 16 pixels.
    text.SetContent("Win!");
    Paint();
    const InkBounds fits = Bounds();
    EXPECT_GT(fits.y1 - fits.y0, 16) << "a text that fits keeps its size";
}

TEST_F(TextPaint, NewlinesStartNewLines)
{
    AddText(CanvasRect(WHOLE), "A\nB\nC", 30, UI::Alignment::MiddleCenter);
    Paint();
    const InkBounds ink = Bounds();
    EXPECT_GT(ink.y1 - ink.y0, 2 * 30);
    // Three letters side by side would be wider than 30 pixels, so this shows that each stands on
    // its own line.
    EXPECT_LT(ink.x1 - ink.x0, 30);
}

TEST_F(TextPaint, BoldInksMoreThanRegular)
{
    UI::Text& text = AddText(CanvasRect(WHOLE), "Sinkhole", 40, UI::Alignment::MiddleCenter);
    Paint();
    const int regular = CountInk(WHOLE);
    text.SetBold(true);
    Paint();
    // Asks for over a tenth more ink in whole numbers: 1000 regular pixels need at least 1101 bold
    // ones.
    EXPECT_GT(CountInk(WHOLE), regular * 11 / 10);
}

TEST_F(TextPaint, TextScalesWithTheCanvas)
{
    AddText(CanvasRect(WHOLE), "Win", 40, UI::Alignment::MiddleCenter);
    Paint();
    const InkBounds atOne = Bounds();
    canvas->SetReferenceResolution({WIDTH / 2.0f, HEIGHT / 2.0f}); // twice the scale factor
    // Sizes are in canvas units, so at twice the scale half the size covers the same pixels: WIDTH
    // / 2 units times 2 is WIDTH. Both size and position were set for the old scale and have to be
    // given again, or the text's box would no longer match the picture.
    scene.Find("Canvas/Text")->GetComponent<UI::RectTransform>()->SetSizeDelta({WIDTH / 2.0f, HEIGHT / 2.0f});
    scene.Find("Canvas/Text")->GetComponent<UI::RectTransform>()->SetAnchoredPosition({0, 0});
    Paint();
    const InkBounds atTwo = Bounds();
    EXPECT_NEAR(static_cast<float>(atTwo.y1 - atTwo.y0) / static_cast<float>(atOne.y1 - atOne.y0), 2.0f,
                0.2f);
}

class WorldLabel : public TextPaint
{
protected:
    TextMesh& AddLabel(const char* text)
    {
        auto& label = scene.CreateObject("BotName").AddComponent<TextMesh>();
        label.SetText(text);
        label.SetSize(0.5f);
        return label;
    }
};

TEST_F(WorldLabel, AppearsWhereWorldToScreenPutsIt)
{
    AddLabel("Bot").GetTransform().SetPosition({3, 1, 7});
    Vec3 asked{0, 0, 0};
    // The function records the position it is asked about, which shows that the label passes its
    // own world position, and answers with a fixed point unrelated to it. The ink can then be near
    // 150, 40 only if the answer was used.
    Paint(
        [&](const Vec3& world) -> std::optional<Vec3>
        {
            asked = world;
            return Vec3(150, 40, 5);
        });
    EXPECT_EQ(asked, Vec3(3, 1, 7));
    const InkBounds ink = Bounds();
    ASSERT_LT(ink.x0, ink.x1);
    EXPECT_NEAR((ink.x0 + ink.x1) * 0.5f, 150, 6);
    EXPECT_NEAR((ink.y0 + ink.y1) * 0.5f, 40, 6);
}

TEST_F(WorldLabel, ShrinksWithDepth)
{
    AddLabel("Bot");
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 2)); });
    const InkBounds near = Bounds();
    // Only the depth differs from the first paint. Twice the distance should halve the width; the
    // tolerance allows for widths being whole pixels.
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 4)); });
    const InkBounds far = Bounds();
    EXPECT_NEAR(static_cast<float>(near.x1 - near.x0) / static_cast<float>(far.x1 - far.x0), 2.0f, 0.3f);
}

TEST_F(WorldLabel, IsSkippedOffScreenBehindTheCameraOrWhenInactive)
{
    TextMesh& label = AddLabel("Bot");
    Paint([](const Vec3&) { return std::nullopt; });
    EXPECT_EQ(CountInk(WHOLE), 0) << "no screen point";
    // This point lies inside the picture, so only its negative depth can keep the label out.
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, -3)); });
    EXPECT_EQ(CountInk(WHOLE), 0) << "behind the camera";
    label.GetSceneObject().SetActive(false);
    // The point and depth are good ones here, which leaves the inactive object as the only reason
    // for an empty picture.
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 3)); });
    EXPECT_EQ(CountInk(WHOLE), 0) << "inactive";
}

TEST_F(WorldLabel, StaysBetweenItsScreenHeights)
{
    TextMesh& label = AddLabel("Bot");
    label.SetMaxScreenHeight(12);
    label.SetMinScreenHeight(8);
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 0.5f)); });
    const InkBounds near = Bounds();
    // The ink may exceed the limit of 12 by two pixels, for soft edges.
    EXPECT_LE(near.y1 - near.y0, 14) << "right before the camera it keeps its largest height";
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 200)); });
    const InkBounds far = Bounds();
    ASSERT_LT(far.y0, far.y1) << "far away it is still drawn";
    // The limit of 8 is for the line, and letters fill only part of a line's height, so 5 pixels
    // of ink are enough.
    EXPECT_GE(far.y1 - far.y0, 5) << "at its smallest height";
}

TEST_F(WorldLabel, IsKeptInsideTheWindow)
{
    AddLabel("MossyRock");
    struct Case
    {
        const char* name;
        Vec3 at;
    };
    // Every point lies exactly on an edge, where a label centred on it would lose half of itself;
    // the label has to be moved inwards to pass.
    for (const Case c : {Case{"left edge", {0, 80, 3}}, Case{"right edge", {WIDTH, 80, 3}},
                         Case{"top edge", {100, 0, 3}}, Case{"bottom edge", {100, HEIGHT, 3}}})
    {
        Paint([&c](const Vec3&) { return std::optional<Vec3>(c.at); });
        const InkBounds ink = Bounds();
        ASSERT_LT(ink.x0, ink.x1) << c.name;
        EXPECT_GE(ink.x0, 2) << c.name;
        EXPECT_LE(ink.x1, WIDTH - 2) << c.name;
        EXPECT_GE(ink.y0, 2) << c.name;
        EXPECT_LE(ink.y1, HEIGHT - 1) << c.name;
    }
}

TEST_F(WorldLabel, ALabelThatANearerOneOverlapsFades)
{
    TextMesh& near = AddLabel("Bot");
    near.SetTextColor({1, 0, 0, 1});
    TextMesh& far = AddLabel("Bot");
    far.SetTextColor({0, 1, 0, 1});
    // Tells the two labels apart by world position alone, so they must not share one; that is why
    // the far label is moved to 1, 0, 0 before painting. The points differ by 4 across and 2 down,
    // so the texts overlap.
    const auto place = [&near](const Vec3& world)
    {
        return std::optional<Vec3>(world == near.GetTransform().Position() ? Vec3(100, 80, 3)
                                                                           : Vec3(104, 82, 4));
    };
    far.GetTransform().SetPosition({1, 0, 0});
    Paint(place);
    EXPECT_GT(CountColor(WHOLE, {255, 0, 0}), 20) << "the nearer label is drawn in full";
    // Only pixels of exactly full green count, so a label blended with what is behind it gives 0
    // even if it is still faintly visible.
    EXPECT_EQ(CountColor(WHOLE, {0, 255, 0}), 0) << "the one behind it is faded";
    far.GetSceneObject().SetActive(false);
    near.GetSceneObject().SetActive(false);
    // A third label takes the far one's point and depth with both others inactive. Drawn in full
    // there, it shows that the overlap caused the fading, not the depth.
    AddLabel("Bot").SetTextColor({0, 1, 0, 1});
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(104, 82, 4)); });
    EXPECT_GT(CountColor(WHOLE, {0, 255, 0}), 20) << "alone it is drawn in full";
}

TEST_F(WorldLabel, IsLeftOutUnderAScreensBackdropButNotUnderAFaintTint)
{
    AddLabel("Bot").SetTextColor({1, 0, 0, 1});
    UI::Image& backdrop = AddImage(CanvasRect(WHOLE), {0, 0, 0, 0.62f});
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 3)); });
    // Subtracts the pixels that are merely darkened background; anything left over comes from the
    // label. The colour fits a background of 16, 32, 48 under black at 0.62: times 0.38 that gives
    // 6, 12, 18. The box holds 80 * 40 = 3200 pixels, so a hidden label gives 3200 - 3200 = 0.
    EXPECT_EQ(CountInk(PixelBox{60, 60, 140, 100}) - CountColor(PixelBox{60, 60, 140, 100}, {6, 12, 18}), 0)
        << "nothing shows through the backdrop";
    backdrop.SetColor({0, 0, 0, 0.2f});
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 3)); });
    // The same subtraction with a tint of 0.2: the background times 0.8 rounds to 13, 26, 38, and
    // the label's pixels remain.
    EXPECT_GT(CountInk(PixelBox{60, 60, 140, 100}) - CountColor(PixelBox{60, 60, 140, 100}, {13, 26, 38}), 20)
        << "a faint tint leaves the label in sight";
}

TEST_F(WorldLabel, ABadgeDrawsItsImagesInASquareOverItsObjectWithinItsScreenSizes)
{
    SceneObject& ring = scene.CreateObject("GlovesRadialBar");
    auto& badge = ring.AddComponent<WorldBadge>();
    badge.SetSize(0.6f);
    badge.SetMinScreenSize(20);
    badge.SetMaxScreenSize(40);
    ring.AddComponent<UI::Image>().SetColor({0, 0, 1, 1});
    SceneObject& hole = scene.CreateObject("Hole", &ring.GetTransform());
    hole.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    hole.AddComponent<UI::Image>().SetColor({1, 0, 0, 1});
    struct Case
    {
        const char* name;
        float depth;
        int side;
    };
    // At depth 1 the 0.6 m badge would be about 83 units wide, at depth 100 about 1: both are held.
    for (const Case c : {Case{"near", 1, 40}, Case{"far", 100, 20}})
    {
        Paint([&c](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, c.depth)); });
        const int blue = CountColor(WHOLE, {0, 0, 255});
        const int red = CountColor(WHOLE, {255, 0, 0});
        // The red child covers the middle of the blue square, so the two colours together make up
        // the whole badge. At side 40 that is 1600 pixels give or take 80, with 400 give or take
        // 40 of them red; at side 20 it is 400 and 100.
        EXPECT_NEAR(blue + red, c.side * c.side, c.side * 2) << c.name;
        EXPECT_NEAR(red, c.side * c.side / 4, c.side) << c.name << ": the child at half the size";
        EXPECT_EQ(At(100, 80), (Rgb{255, 0, 0})) << c.name << ": centred on the object";
    }
    AddImage(CanvasRect(WHOLE), {0, 0, 0, 0.8f});
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 1)); });
    // Under black at 0.8 a full channel of 255 becomes 51, so these are the colours a badge would
    // have if it were painted beneath the cover. Finding none shows that it was left out.
    EXPECT_EQ(CountColor(WHOLE, {0, 0, 51}) + CountColor(WHOLE, {51, 0, 0}), 0) << "a screen covers it";
}

TEST_F(WorldLabel, LiesUnderTheInterface)
{
    AddLabel("Bot");
    AddImage(CanvasRect(WHOLE), {0, 0, 1, 1});
    Paint([](const Vec3&) { return std::optional<Vec3>(Vec3(100, 80, 3)); });
    // The image is opaque and covers the picture, so a single label pixel above it would make the
    // count fall short.
    EXPECT_EQ(CountColor(WHOLE, {0, 0, 255}), WHOLE.Area());
}

} // namespace
} // namespace Engine::Testing
