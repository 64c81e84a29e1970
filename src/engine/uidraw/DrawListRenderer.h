#pragma once
// Draws the interface's ImGui draw data with two small programs of its own: triangles that only fill
// with a colour (panels, shapes, their anti-aliased edges) are drawn without reading the font atlas,
// glyphs read it. The software rasteriser the game runs on pays for every texture read of every pixel,
// and most of the interface's pixels are plain panels.
//
// Frame phase: Render runs in the render phase, after ImGui::Render and before the buffer swap.

#include <imgui.h>

#include <memory>
#include <vector>

namespace Engine
{

class GlProgram;

/// Draws ImGui draw data on the current GL context: blended, scissored by each command's clip rectangle,
/// no depth test. It leaves blending, scissor, depth test and face culling as it found them.
class DrawListRenderer
{
public:
    /// Builds the programs and buffers for a context of this GLSL version line ("#version 330 core" or
    /// "#version 300 es"). Throws std::runtime_error when a program does not build.
    explicit DrawListRenderer(const char* glslVersionLine);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Draws the data into the whole drawable (its display size times its framebuffer scale); whiteUv is
    /// the atlas's white texel (ImFontAtlas::TexUvWhitePixel), which every plain fill reads.
    void Render(const ImDrawData& data, ImVec2 whiteUv);

    /// The draws the last Render issued.
    int DrawCalls() const { return drawCalls; }
    /// The draws of the last Render that read a texture.
    int TexturedDrawCalls() const { return texturedDrawCalls; }

private:
    /// A stretch of one command's triangles that all fill plainly, or all read the texture.
    struct Run
    {
        unsigned first = 0; ///< first index, counted from the command's first
        unsigned count = 0; ///< indices
        bool textured = false;
    };

    void SplitRuns(const ImDrawList& list, const ImDrawCmd& command, ImVec2 whiteUv);

    std::unique_ptr<GlProgram> plain;
    std::unique_ptr<GlProgram> textured;
    int plainProjection = -1;
    int texturedProjection = -1;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::vector<Run> runs; ///< reused by every command, so that a frame allocates nothing once grown
    int drawCalls = 0;
    int texturedDrawCalls = 0;
};

} // namespace Engine
