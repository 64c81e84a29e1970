/*
 * Checks the screen metrics that a Display holds, first with values set by hand and then read from
 * a hidden SDL window. A refused set must leave the earlier metrics in place, so those tests read
 * them back afterwards.
 */
#include "engine/platform/SdlDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using Engine::Display;
using Engine::DisplayRect;

TEST(Display, IsZeroUntilSetAndKeepsTestValues)
{
    Display display;
    EXPECT_EQ(display.Size(), glm::vec2(0, 0));
    EXPECT_EQ(display.Dpi(), 0.0f);
    // The ratio is 1 before any size is known, where dividing the two zero sizes would give NaN.
    EXPECT_EQ(display.PixelRatio(), 1.0f);

    display.SetForTests({390, 844}, 460, {0, 47, 390, 763});
    EXPECT_EQ(display.Size(), glm::vec2(390, 844));
    EXPECT_EQ(display.DrawableSize(), glm::ivec2(390, 844));
    EXPECT_EQ(display.Dpi(), 460.0f);
    EXPECT_EQ(display.SafeArea(), (DisplayRect{0, 47, 390, 763}));

    // Here the drawable size differs from the window size: 800 / 400 gives a ratio of 2.
    // SetForTests makes the two equal.
    display.Set({400, 300}, {800, 600}, 0, {0, 0, 400, 300});
    EXPECT_EQ(display.PixelRatio(), 2.0f);
}

TEST(Display, RefusesImpossibleMetricsAndKeepsTheOldOnes)
{
    Display display;
    display.SetForTests({800, 600}, 96, {0, 0, 800, 600});
    EXPECT_THROW(display.SetForTests({-1, 600}, 96, {}), std::out_of_range);
    EXPECT_THROW(display.SetForTests({800, 600}, -5, {}), std::out_of_range);
    EXPECT_THROW(display.SetForTests({800, 600}, std::nanf(""), {}), std::out_of_range);
    // The size itself is fine, but the safe area would end at 10 + 800 = 810, past the width of
    // 800.
    EXPECT_THROW(display.SetForTests({800, 600}, 96, {10, 0, 800, 600}), std::out_of_range);
    EXPECT_THROW(display.SetForTests({800, 600}, 96, {0, 0, -1, 600}), std::out_of_range);
    EXPECT_EQ(display.Size(), glm::vec2(800, 600));
    EXPECT_EQ(display.Dpi(), 96.0f);
}

TEST(Display, ReadsAnOffscreenWindow)
{
    // A machine without a usable video driver skips this test instead of failing it.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    }
    SDL_Window* window =
        SDL_CreateWindow("display", 0, 0, 640, 480, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Display display;
    Engine::RefreshDisplayFromSdl(display, window);
    EXPECT_EQ(display.Size(), glm::vec2(640, 480));
    EXPECT_EQ(display.DrawableSize(), glm::ivec2(640, 480));
    EXPECT_GE(display.Dpi(), 0.0f);
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen")
    {
        EXPECT_EQ(display.Dpi(), 0.0f) << "offscreen cannot tell the dpi";
    }
    EXPECT_EQ(display.SafeArea(), (DisplayRect{0, 0, 640, 480}));
    SDL_DestroyWindow(window);
    SDL_Quit();
    // The null window is refused even after SDL_Quit, so this check needs no running SDL.
    EXPECT_THROW(Engine::RefreshDisplayFromSdl(display, nullptr), std::invalid_argument);
}
