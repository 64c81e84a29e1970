/*
 * Checks how a canvas maps screen pixels to its own units, and how pointer input on the screen
 * becomes button clicks. The scale tests compare factor and size for several screens, and the
 * conversion test covers the flipped y axis. The router tests feed scripted pointer events frame
 * by frame and count clicks on one button, whose position is converted through the same canvas.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"

#include <cmath>
#include <stdexcept>

namespace Engine::UI::Testing
{
namespace
{

struct ScaleCase
{
    const char* name;
    Vec2 screen;
    float match;
    float expectedScale;
    Vec2 expectedSize; ///< canvas units
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(CanvasScaleTest, ScalesTheReferenceResolutionToTheScreen)
{
    const ScaleCase& c = GetParam();
    Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.SetScreenSize(c.screen.x, c.screen.y);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, c.expectedSize.x, 0.05f);
    EXPECT_NEAR(canvas.Size().y, c.expectedSize.y, 0.05f);
}

// At a match of 0.5 the width and height ratios are blended by their geometric mean: 2160/1080 = 2
// and 1920/1920 = 1 give the square root of 2, and 2160 / 1.41421 = 1527.35 units. An arithmetic
// mean would give 1.5. At 0 the width ratio alone counts, at 1 the height ratio.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"ReferenceScreen", {1080, 1920}, 0.5f, 1, {1080, 1920}},
                      ScaleCase{"HalfSizeScreen", {540, 960}, 0.5f, 0.5f, {1080, 1920}},
                      ScaleCase{"LandscapeBalanced", {1920, 1080}, 0.5f, 1, {1920, 1080}},
                      ScaleCase{"WideBalanced", {2160, 1920}, 0.5f, std::sqrt(2.0f), {1527.35f, 1357.65f}},
                      ScaleCase{"LandscapeMatchWidth", {1920, 1080}, 0, 1920.0f / 1080, {1080, 607.5f}},
                      ScaleCase{"LandscapeMatchHeight", {1920, 1080}, 1, 1080.0f / 1920, {3413.33f, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, ConvertsScreenPointsWithYDownToCanvasPointsWithYUp)
{
    Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.SetScreenSize(540, 960);
    EXPECT_EQ(canvas.ScreenToCanvas({0, 0}), Vec2(0, 1920))
        << "the screen's top-left is the canvas's top-left";
    EXPECT_EQ(canvas.ScreenToCanvas({540, 960}), Vec2(1080, 0));
    // The scale is 0.5, so x becomes 100; y is 200 pixels above the bottom edge, and 960 - 200 =
    // 760 from the top.
    EXPECT_EQ(canvas.CanvasToScreen({200, 400}), Vec2(100, 760));
    EXPECT_EQ(canvas.ScreenToCanvas(canvas.CanvasToScreen({200, 400})), Vec2(200, 400));
}

TEST(Canvas, RefusesSizesThatCannotScale)
{
    Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    // Zero is refused along with negative sizes, as it would give a scale of 0.
    EXPECT_THROW(canvas.SetScreenSize(0, 960), std::out_of_range);
    EXPECT_THROW(canvas.SetScreenSize(540, -1), std::out_of_range);
    EXPECT_THROW(canvas.SetReferenceResolution({1080, 0}), std::out_of_range);
    EXPECT_THROW(canvas.SetMatchWidthOrHeight(1.5f), std::out_of_range);
    EXPECT_THROW(canvas.SetDragThreshold(-1), std::out_of_range);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1) << "refused values leave the canvas as it was";
}

class PointerRouterTest : public UiFixture
{
protected:
    PointerRouterTest()
    {
        // The members are initialised before this body runs, so input already exists when its
        // address is handed to the scene.
        scene.SetService<Input>(&input);
        root.AddComponent<PointerRouter>();
        Widget<Button>("Play", root, {400, 800}, {280, 120}).Click.Add([this] { ++clicks; });
    }
    /// One frame whose input events are applied by `events`.
    template <typename F> void Frame(F&& events)
    {
        // The order matters: the input frame is opened, the events are fed into it, and then the
        // scene frame lets the router see them.
        input.BeginFrame();
        events();
        scene.Frame(1 / 60.0f);
    }

    Input input;
    // Holds on to input, so it is declared after it.
    ScriptedInput feed{input};
    // The centre of the button: 400 + 280/2 = 540 and 800 + 120/2 = 860 in canvas units, converted
    // to the pixels that pointer events use.
    Vec2 button = canvas.CanvasToScreen({540, 860});
    Vec2 outside = canvas.CanvasToScreen({100, 100});
    int clicks = 0;
};

TEST_F(PointerRouterTest, TapWithinOneFrameClicks)
{
    // Press and release arrive before the scene runs once, so looking at just the final pointer
    // state would miss the tap.
    Frame(
        [&]
        {
            feed.PointerDown(button);
            feed.PointerUp(button);
        });
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, PressHeldOverFramesClicksOnRelease)
{
    Frame([&] { feed.PointerDown(button); });
    // A frame without events: holding still must not click or drop the press.
    Frame([] {});
    EXPECT_EQ(clicks, 0);
    Frame([&] { feed.PointerUp(button); });
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, PressDraggedOffTheButtonOrCancelledDoesNotClick)
{
    Frame([&] { feed.PointerDown(button); });
    Frame([&] { feed.PointerMove(outside); });
    Frame([&] { feed.PointerUp(outside); });
    // Starts a second gesture on the button, so the count below covers both the release outside
    // and the cancel.
    Frame([&] { feed.PointerDown(button); });
    Frame([&] { feed.PointerCancel(); });
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace Engine::UI::Testing
