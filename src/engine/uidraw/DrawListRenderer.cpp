/*
 * Turns ImGui draw commands into indexed GL draws, sampling the atlas only for triangles that need
 * it. The constructor compiles both programs from one pair of shader sources and records the
 * vertex layout in a vertex array. Render notes the state it will put back, loads one draw list at
 * a time into the two shared buffers, and passes drawable commands to SplitRuns, which leaves its
 * result in runs for Render to draw in order. That order matters, because blended triangles have
 * to be painted back to front.
 */
#include "engine/uidraw/DrawListRenderer.h"

#include "engine/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine
{
namespace
{

// Both variants declare aUv at the same fixed location, so one vertex array can feed the two
// programs.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main()
{
#if TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT = R"(
#if TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main()
{
#if TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";

// TEXTURED is defined as 0 or 1 rather than left undefined, because the shaders test its value
// with #if.
std::string WithTexture(bool textured, const char* body)
{
    return std::string("#define TEXTURED ") + (textured ? "1" : "0") + "\n" + body;
}

std::unique_ptr<GlProgram> BuildProgram(const char* versionLine, bool textured)
{
    // "#version 300 es" contains " es" and counts as OpenGL ES; "#version 330 core" does not.
    const bool gles = std::string_view(versionLine).find(" es") != std::string_view::npos;
    return std::make_unique<GlProgram>(textured ? "interface textured" : "interface plain", versionLine, gles,
                                       WithTexture(textured, VERTEX).c_str(),
                                       WithTexture(textured, FRAGMENT).c_str());
}

// Exact comparison is enough: a plain fill carries the white texel's coordinates unchanged, and a
// false mismatch would only cost a texture read that returns white.
bool SameUv(const ImVec2& a, const ImVec2& b)
{
    return a.x == b.x && a.y == b.y;
}

void Restore(GLenum capability, GLboolean enabled)
{
    if (enabled)
    {
        glEnable(capability);
    }
    else
    {
        glDisable(capability);
    }
}

} // namespace

// The programs are built before the vertex array and buffers exist, so a failed build leaves none
// of those behind; the destructor does not run when a constructor throws.
DrawListRenderer::DrawListRenderer(const char* glslVersionLine)
    : plain(BuildProgram(glslVersionLine, false)), textured(BuildProgram(glslVersionLine, true))
{
    plainProjection = plain->Uniform("uProjection");
    texturedProjection = textured->Uniform("uProjection");
    glUseProgram(textured->Id());
    // A sampler uniform is stored in its program, so setting it once to unit 0 lasts. glUniform1i
    // acts on the program in use, hence the glUseProgram before it.
    glUniform1i(textured->Uniform("uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array remembers its index buffer, so Render gets this one back by binding the
    // vertex array alone. For the same reason the vertex array is unbound below without clearing
    // the index binding first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // GL_TRUE normalises the four colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Needs the GL context to be current. The two programs are released after this body, when their
// unique_ptr members are destroyed.
DrawListRenderer::~DrawListRenderer()
{
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

// Groups neighbouring triangles of the same kind without reordering them. Two plain triangles, one
// glyph triangle and one plain triangle give the runs (first 0, count 6), (6, 3) and (9, 3).
void DrawListRenderer::SplitRuns(const ImDrawList& list, const ImDrawCmd& command, ImVec2 whiteUv)
{
    runs.clear();
    const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
    // Index values count from the command's own vertex offset, so the vertex pointer is shifted by
    // it too.
    const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
    // Written as i + 2 < ElemCount so that a count of 0 ends the loop at once; subtracting 2 from
    // the unsigned count would wrap round.
    for (unsigned i = 0; i + 2 < command.ElemCount; i += 3)
    {
        // One corner away from the white texel is enough to make the whole triangle read the
        // texture.
        const bool readsTexture = !SameUv(vertices[indices[i]].uv, whiteUv) ||
                                  !SameUv(vertices[indices[i + 1]].uv, whiteUv) ||
                                  !SameUv(vertices[indices[i + 2]].uv, whiteUv);
        if (runs.empty() || runs.back().textured != readsTexture)
        {
            runs.push_back({i, 0, readsTexture});
        }
        runs.back().count += 3;
    }
}

void DrawListRenderer::Render(const ImDrawData& data, ImVec2 whiteUv)
{
    // Reset before the early return, so a frame with nothing to draw reports zero draws.
    drawCalls = 0;
    texturedDrawCalls = 0;
    const float width = data.DisplaySize.x * data.FramebufferScale.x;
    const float height = data.DisplaySize.y * data.FramebufferScale.y;
    // A zero width or height would also divide by zero in the projection below.
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0)
    {
        return;
    }
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    GLint blendFactors[4] = {};
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendFactors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendFactors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFactors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFactors[3]);
    GLint lastTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses factors of its own so that the target gathers coverage: 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));

    // Window units to clip space, y down.
    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL expects. For an 800 by 600 display at position 0, x runs from -1 at
    // 0 to 1 at 800, and y from 1 at 0 to -1 at 600.
    const float projection[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    glUseProgram(textured->Id());
    glUniformMatrix4fv(texturedProjection, 1, GL_FALSE, projection);
    // The plain program is set up last and stays in use, which is what current starts from.
    glUseProgram(plain->Id());
    glUniformMatrix4fv(plainProjection, 1, GL_FALSE, projection);
    const GlProgram* current = plain.get();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    const ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n)
    {
        const ImDrawList& list = *data.CmdLists[n];
        // Replaces the buffer's whole contents, so the offsets in this list's commands count from
        // its own first vertex and index.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)), list.IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer)
        {
            if (command.UserCallback)
            {
                // The interface adds no callbacks of its own; ImGui's marker that resets the state has
                // nothing to reset here.
                if (command.UserCallback != ImDrawCallback_ResetRenderState)
                {
                    command.UserCallback(&list, &command);
                }
                continue;
            }
            // Clip rectangles come in window units and are turned into drawable pixels relative to
            // the display's corner.
            const float x0 = (command.ClipRect.x - data.DisplayPos.x) * scale.x;
            const float y0 = (command.ClipRect.y - data.DisplayPos.y) * scale.y;
            const float x1 = (command.ClipRect.z - data.DisplayPos.x) * scale.x;
            const float y1 = (command.ClipRect.w - data.DisplayPos.y) * scale.y;
            // An inverted rectangle would give glScissor a negative size, which GL rejects as an
            // error.
            if (x1 <= x0 || y1 <= y0 || command.ElemCount == 0)
            {
                continue;
            }
            // GL measures the scissor box from the bottom edge: with a height of 600, a clip from
            // y 100 to 150 starts at 600 - 150 = 450 and is 50 tall.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
            SplitRuns(list, command, whiteUv);
            for (const Run& run : runs)
            {
                const GlProgram* wanted = run.textured ? textured.get() : plain.get();
                // current carries over between commands and lists, so the program changes only
                // where the kind of triangle does.
                if (wanted != current)
                {
                    glUseProgram(wanted->Id());
                    current = wanted;
                }
                // The offset is in bytes: with an IdxOffset of 30, a run starting at 6 and 2-byte
                // indices it is 36 * 2 = 72.
                const void* offset =
                    reinterpret_cast<const void*>((command.IdxOffset + run.first) * sizeof(ImDrawIdx));
                const GLenum type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
#ifdef __EMSCRIPTEN__
                // WebGL has no base vertex, and ImGui's backend offers vertex offsets only on a desktop
                // context, so every command of the web build starts at vertex 0.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), type, offset);
#else
                if (command.VtxOffset == 0)
                {
                    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), type, offset);
                }
                else
                {
                    // Only a desktop context, where ImGui's backend offers vertex offsets, gets here.
                    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(run.count), type, offset,
                                             static_cast<GLint>(command.VtxOffset));
                }
#endif
                ++drawCalls;
                texturedDrawCalls += run.textured ? 1 : 0;
            }
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    glBlendFuncSeparate(static_cast<GLenum>(blendFactors[0]), static_cast<GLenum>(blendFactors[1]),
                        static_cast<GLenum>(blendFactors[2]), static_cast<GLenum>(blendFactors[3]));
    Restore(GL_BLEND, blend);
    Restore(GL_SCISSOR_TEST, scissor);
    Restore(GL_DEPTH_TEST, depth);
    Restore(GL_CULL_FACE, cull);
}

} // namespace Engine
