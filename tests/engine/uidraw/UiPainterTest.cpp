/*
 * Checks the painter's setup rather than its pictures: the default font files, the error for a
 * font that is missing, and the hook for extra ImGui windows. The tests use the fixture's working
 * painter, and paint a plain red picture to see what reaches the screen.
 */
#include "PaintFixture.h"

#include <imgui.h>

#include <stdexcept>

namespace Engine::Testing
{
namespace
{

class UiPainterSetup : public PaintFixture
{
};

TEST_F(UiPainterSetup, TheDefaultFontsExistOnThisSystem)
{
    const UiFonts fonts = DefaultUiFonts();
    EXPECT_TRUE(std::filesystem::is_regular_file(fonts.regular)) << fonts.regular;
    EXPECT_TRUE(std::filesystem::is_regular_file(fonts.bold)) << fonts.bold;
}

TEST_F(UiPainterSetup, AMissingFontFileIsAClearErrorAndTheWorkingPainterGoesOn)
{
    UiFonts fonts = DefaultUiFonts();
    fonts.bold = "/nonexistent/Heading.ttf";
    try
    {
        // Shares the window and context with the fixture's painter, so a constructor that fails
        // must leave both usable; the paint after the catch depends on them.
        UiPainter broken(window, context, "#version 330 core", fonts);
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/Heading.ttf"), std::string::npos)
            << error.what();
    }
    AddImage(CanvasRect(WHOLE), {1, 0, 0, 1});
    Paint();
    EXPECT_EQ(CountColor(WHOLE, {255, 0, 0}), WHOLE.Area());
}

TEST_F(UiPainterSetup, ExtraWindowsRunInsideTheFrameAndDrawOnTop)
{
    int calls = 0;
    painter->ExtraWindows = [&]
    {
        ++calls;
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(100, 80));
        ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::TextUnformatted("options");
        ImGui::End();
    };
    AddImage(CanvasRect(WHOLE), {1, 0, 0, 1});
    Paint();
    // The hook captures a local by reference and the painter belongs to the fixture, so it is
    // cleared before that local goes away.
    painter->ExtraWindows = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountColor({0, 0, 100, 80}, {255, 0, 0}), 0) << "the debug window covers the interface";
    EXPECT_EQ(CountColor({100, 80, 200, 160}, {255, 0, 0}), 100 * 80);
}

} // namespace
} // namespace Engine::Testing
