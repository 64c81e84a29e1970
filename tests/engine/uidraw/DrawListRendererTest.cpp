// The interface's own draw-data renderer, drawing ImGui draw lists built here on the suite's window: plain
// fills drawn without the font atlas and glyphs with it, each command's clip rectangle, blending, and the
// GL state handed back as it was found.

#include "PaintFixture.h"

#include "engine/uidraw/DrawListRenderer.h"

#include <imgui.h>

#include <memory>
#include <optional>

namespace Engine::Testing
{
namespace
{

class DrawListRendering : public PaintFixture
{
protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        if (!painter)
        {
            return;
        }
        // One painter frame readies ImGui's shared draw-list data (the atlas's white texel, the font).
        Paint();
        renderer.emplace("#version 330 core");
        list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        list->_ResetForNewFrame();
        list->PushClipRect(ImVec2(0, 0), ImVec2(WIDTH, HEIGHT));
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    }

    /// Clears to the background, draws the list with the renderer and reads the frame back.
    void Draw()
    {
        ImDrawList* lists[] = {list.get()};
        ImDrawData data;
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.TotalVtxCount = list->VtxBuffer.Size;
        data.TotalIdxCount = list->IdxBuffer.Size;
        data.DisplayPos = ImVec2(0, 0);
        data.DisplaySize = ImVec2(WIDTH, HEIGHT);
        data.FramebufferScale = ImVec2(1, 1);
        glViewport(0, 0, WIDTH, HEIGHT);
        glClearColor(BACKGROUND[0] / 255.0f, BACKGROUND[1] / 255.0f, BACKGROUND[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Render(data, ImGui::GetIO().Fonts->TexUvWhitePixel);
        frame.assign(static_cast<std::size_t>(WIDTH * HEIGHT), Rgb{});
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::optional<DrawListRenderer> renderer;
    std::unique_ptr<ImDrawList> list;
};

TEST_F(DrawListRendering, PanelsFillWithoutTheAtlasAndTextReadsIt)
{
    list->AddRectFilled(ImVec2(10, 10), ImVec2(110, 60), IM_COL32(200, 40, 20, 255));
    list->AddText(ImGui::GetIO().FontDefault, 24, ImVec2(20, 90), IM_COL32(255, 255, 255, 255), "Racers");
    list->AddRectFilled(ImVec2(120, 10), ImVec2(190, 60), IM_COL32(20, 40, 200, 255));
    Draw();
    EXPECT_EQ(CountColor({10, 10, 110, 60}, {200, 40, 20}), 100 * 50);
    EXPECT_EQ(CountColor({120, 10, 190, 60}, {20, 40, 200}), 70 * 50);
    EXPECT_GT(CountInk({20, 90, 120, 120}), 100) << "the text is drawn";
    EXPECT_EQ(CountInk({0, 60, 200, 85}), 0) << "nothing drawn outside the shapes";
    // Panel, text, panel: three runs in one command, the text's the only one reading the atlas.
    EXPECT_EQ(renderer->DrawCalls(), 3);
    EXPECT_EQ(renderer->TexturedDrawCalls(), 1);
}

TEST_F(DrawListRendering, EachCommandIsCutToItsClipRectangle)
{
    list->PushClipRect(ImVec2(50, 20), ImVec2(100, 40));
    list->AddRectFilled(ImVec2(0, 0), ImVec2(WIDTH, HEIGHT), IM_COL32(0, 255, 0, 255));
    list->PopClipRect();
    Draw();
    EXPECT_EQ(CountColor({50, 20, 100, 40}, {0, 255, 0}), 50 * 20);
    EXPECT_EQ(CountInk(WHOLE), 50 * 20);
}

TEST_F(DrawListRendering, TranslucentPanelsBlendOverWhatIsBelowAndTheStateIsHandedBack)
{
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    list->AddRectFilled(ImVec2(0, 0), ImVec2(WIDTH, HEIGHT), IM_COL32(255, 255, 255, 128));
    Draw();
    // Half of white over the background, to within a byte's rounding.
    const Rgb expected{static_cast<std::uint8_t>((255 + BACKGROUND[0]) / 2),
                       static_cast<std::uint8_t>((255 + BACKGROUND[1]) / 2),
                       static_cast<std::uint8_t>((255 + BACKGROUND[2]) / 2)};
    EXPECT_EQ(CountColor(WHOLE, expected), WHOLE.Area());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace
} // namespace Engine::Testing
