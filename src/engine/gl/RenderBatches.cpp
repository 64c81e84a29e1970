/*
 * Draws a frame's queued mesh batches, blob shadows and particles, using instancing for all but
 * the batches that ExpandedMeshes takes. Draw first uploads the mesh data, then issues opaque
 * batches, shadows, particles and transparent batches, switching blending, depth writes and
 * culling between them. Upload records one offset per batch in queue order and DrawBatches reads
 * it by the same index, so the queue must not change in between. The current program and texture
 * are remembered within a frame to skip repeated binds, so code that switches programs must update
 * that record. Every function here that touches OpenGL needs the context current.
 */
#include "engine/gl/RenderBatches.h"

#include "engine/gl/PassProbe.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/ShaderSources.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace Engine
{
namespace
{

// Nine floats of 4 bytes: attribute 1 reads four from position on, attribute 2 reads the four of
// color, attribute 3 the rotation.
static_assert(sizeof(ParticleQuad) == 36, "particle attributes are read straight from the quads");

// In triangle strip order: four corners give the two triangles of a quad that spans -1 to 1.
constexpr float CORNERS[] = {-1, -1, 1, -1, -1, 1, 1, 1};
// Where the mesh program reads InstanceData: seven vec4s from attribute 4 on.
constexpr unsigned FIRST_INSTANCE_ATTRIBUTE = 4;
constexpr unsigned INSTANCE_VEC4S = sizeof(InstanceData) / sizeof(Vec4);

// Gives the buffer room for `bytes` (orphaning last frame's contents so the driver need not wait).
void Reserve(unsigned buffer, std::size_t& capacity, std::size_t bytes)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity)
    {
        // Doubling keeps slow growth from reallocating at a new size each frame: from 1000 bytes,
        // a need of 1100 gives 2000, while a need of 5000 gives 5000.
        capacity = std::max(bytes, 2 * capacity);
    }
    // Allocates the full capacity even when it did not grow, and leaves the buffer bound, which
    // the callers' glBufferSubData relies on.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

void* Offset(std::size_t bytes)
{
    return reinterpret_cast<void*>(bytes);
}

// Makes a vertex array whose attribute 0 steps through the corners, plus an instance buffer
// without storage yet. Both stay bound on return, so the attribute pointers the caller sets next
// land in this array and read from the new buffer. They stay valid when Reserve reallocates, since
// the buffer keeps its name.
unsigned QuadArray(unsigned cornerBuffer, unsigned& instanceBuffer)
{
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    return array;
}

void Color3(int location, const Color& c)
{
    glUniform3f(location, c.r, c.g, c.b);
}

} // namespace

RenderBatches::RenderBatches(const char* versionLine, bool gles)
    : shadow("shadow", versionLine, gles, ShaderSources::SHADOW_VERTEX, ShaderSources::SHADOW_FRAGMENT),
      particle("particle", versionLine, gles, ShaderSources::PARTICLE_VERTEX,
               ShaderSources::PARTICLE_FRAGMENT)
{
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &cornerBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof CORNERS, CORNERS, GL_STATIC_DRAW);

    shadowArray = QuadArray(cornerBuffer, shadowBuffer);
    const auto shadowStride = static_cast<GLsizei>(sizeof(ShadowInstance));
    // ShadowInstance is read as two vec4s: location 1 at byte 0, location 2 at byte 16.
    for (GLuint location : {1u, 2u})
    {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, shadowStride,
                              Offset((location - 1) * sizeof(Vec4)));
    }

    particleArray = QuadArray(cornerBuffer, particleBuffer);
    const auto particleStride = static_cast<GLsizei>(sizeof(ParticleQuad));
    for (GLuint location : {1u, 2u, 3u})
    {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, particleStride, Offset(offsetof(ParticleQuad, position)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, particleStride, Offset(offsetof(ParticleQuad, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, particleStride, Offset(offsetof(ParticleQuad, rotation)));
    glBindVertexArray(0);

    using ShaderSources::MeshPaint;
    // The order fixes the index DrawBatches computes: two programs per paint, opaque before
    // transparent, so plain takes 0 and 1, textured 2 and 3, the tile ramp 4 and 5.
    for (const MeshPaint paint : {MeshPaint::Plain, MeshPaint::Textured, MeshPaint::TileRamp})
    {
        for (const bool opaque : {true, false})
        {
            meshPrograms.push_back(std::make_unique<GlProgram>(
                "mesh", versionLine, gles, ShaderSources::MeshVertex(paint, opaque).c_str(),
                ShaderSources::MeshFragment(paint, opaque).c_str()));
            const GlProgram& program = *meshPrograms.back();
            // Uniforms go to the program in use and stay with it, so these constants are set once
            // here and not per frame.
            glUseProgram(program.Id());
            if (paint == MeshPaint::Textured)
            {
                glUniform1i(program.Uniform("uTexture"), 0);
            }
            if (paint == MeshPaint::TileRamp)
            {
                const TileRamp& ramp = TILE_RAMP;
                Color3(program.Uniform("uRampTouched"), ramp.touched);
                Color3(program.Uniform("uRampUntouched"), ramp.untouched);
                // Passes the reciprocal of the edge's width, so edgeHigh must differ from edgeLow;
                // a width of 0.2 would give 5.
                glUniform3f(program.Uniform("uRampShape"), ramp.edgeLow,
                            1.0f / (ramp.edgeHigh - ramp.edgeLow), static_cast<float>(ramp.texels));
            }
        }
    }
    glUseProgram(0);
}

RenderBatches::~RenderBatches()
{
    glDeleteVertexArrays(1, &shadowArray);
    glDeleteVertexArrays(1, &particleArray);
    const GLuint buffers[] = {instanceBuffer, cornerBuffer, shadowBuffer, particleBuffer};
    glDeleteBuffers(4, buffers);
}

void RenderBatches::Draw(const FrameUniforms& frame, const std::vector<ParticleQuad>* particles,
                         RenderStats& stats)
{
    // Forgetting last frame's program makes the first batch send its uniforms again; otherwise a
    // program still on record would keep the old camera and light.
    currentProgram = nullptr;
    currentTexture = 0;
    // The textured programs sample unit 0, so the binds in DrawBatches must go there.
    glActiveTexture(GL_TEXTURE0);
    Upload();

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    DrawBatches(frame, false, stats);

    // Blended surfaces still leave depth unwritten, so they cannot hide one another by depth;
    // shadow and particle quads are drawn without culling, so their facing does not matter.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawShadows(frame, stats);
    if (particles && !particles->empty())
    {
        DrawParticles(frame, *particles, stats);
    }
    // Transparent meshes are culled again, so the far side of a closed body does not blend through
    // its near side.
    glEnable(GL_CULL_FACE);
    DrawBatches(frame, true, stats);

    // Depth writes must be back on before the next clear, because glClear obeys the depth mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Works in two passes: the first sums the instances so that the buffer is allocated once, the
// second fills it. With 112 bytes per instance, batches of 3 and 2 instances reserve 560 bytes and
// start at 0 and 336.
void RenderBatches::Upload()
{
    batchOffsets.clear();
    expanded.Begin();
    std::size_t instanced = 0;
    for (const Batch* batch : queue.Ordered())
    {
        instanced +=
            ExpandedMeshes::Suits(*batch->mesh, batch->instances.size()) ? 0 : batch->instances.size();
    }
    if (instanced > 0)
    {
        Reserve(instanceBuffer, instanceCapacity, instanced * sizeof(InstanceData));
    }
    std::size_t offset = 0;
    for (const Batch* batch : queue.Ordered())
    {
        if (ExpandedMeshes::Suits(*batch->mesh, batch->instances.size()))
        {
            // This entry is a position for expanded.Draw, not a byte offset into the instance
            // buffer; storing it keeps the list parallel to the queue.
            batchOffsets.push_back(expanded.Add(*batch));
            continue;
        }
        const std::size_t bytes = batch->instances.size() * sizeof(InstanceData);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                        batch->instances.data());
        batchOffsets.push_back(offset);
        offset += bytes;
    }
    // Runs once all batches are added and before any of them is drawn.
    expanded.Upload();
}

void RenderBatches::UseMeshProgram(const FrameUniforms& frame, const GlProgram& program)
{
    // Skipping is right only because the frame's uniforms do not change within one Draw.
    if (currentProgram == &program)
    {
        return;
    }
    currentProgram = &program;
    glUseProgram(program.Id());
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(program.Uniform("uToLight"), 1, glm::value_ptr(frame.toLight));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    Color3(program.Uniform("uLightColor"), frame.lightColor);
    Color3(program.Uniform("uAmbient"), frame.ambient);
}

void RenderBatches::DrawBatches(const FrameUniforms& frame, bool transparent, RenderStats& stats)
{
    const auto& ordered = queue.Ordered();
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        const Batch& batch = *ordered[i];
        if (batch.transparent != transparent)
        {
            // Skipped batches still advance i, which keeps it in step with batchOffsets.
            continue;
        }
        const bool ramp = queue.Textures().IsTileRamp(batch.texture);
        const bool textured = batch.texture != 0 && !ramp;
        // A textured transparent batch has paint 1 and so uses program 2 * 1 + 1 = 3. A tile
        // ramp's texture is not bound here; its colours were set as uniforms.
        const std::size_t paint = ramp ? 2 : textured ? 1 : 0;
        UseMeshProgram(frame, *meshPrograms[2 * paint + (batch.transparent ? 1 : 0)]);
        if (textured && batch.texture != currentTexture)
        {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            currentTexture = batch.texture;
        }
        const std::size_t base = batchOffsets[i];
        const auto count = static_cast<GLsizei>(batch.instances.size());
        // Must give the same answer as in Upload, since it decides how base is read.
        if (ExpandedMeshes::Suits(*batch.mesh, batch.instances.size()))
        {
            expanded.Draw(*batch.mesh, batch.instances.size(), base);
        }
        else
        {
            glBindVertexArray(batch.mesh->vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            for (GLuint k = 0; k < INSTANCE_VEC4S; ++k)
            {
                // Set again for each batch, because batches can share a mesh's vertex array and
                // OpenGL 3.3 and ES 3.0 have no base instance to start from. With base 336, k = 2
                // points location 6 at byte 368.
                glVertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + k, 4, GL_FLOAT, GL_FALSE, stride,
                                      Offset(base + k * sizeof(Vec4)));
            }
            glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        }
        ++stats.drawCalls;
        stats.instances += count;
        // Expanded batches count the same way: 5 boxes of 36 indices are 60 triangles.
        stats.triangles += count * (batch.mesh->indexCount / 3);
        PassProbe::Mark(transparent        ? FramePass::Transparent
                        : batch.background ? FramePass::Background
                                           : FramePass::Opaque,
                        batch.mesh->shape, count * (batch.mesh->indexCount / 3));
    }
}

void RenderBatches::DrawShadows(const FrameUniforms& frame, RenderStats& stats)
{
    const auto& shadows = queue.Shadows();
    if (shadows.empty())
    {
        return;
    }
    const std::size_t bytes = shadows.size() * sizeof(ShadowInstance);
    Reserve(shadowBuffer, shadowCapacity, bytes);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), shadows.data());
    glUseProgram(shadow.Id());
    // Recorded so that the next mesh batch switches programs; otherwise UseMeshProgram could take
    // the opaque pass's last program as still in use.
    currentProgram = &shadow;
    glUniformMatrix4fv(shadow.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glBindVertexArray(shadowArray);
    // Shadows lie on the surface they darken; pull them forward so they never fight with it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values move depth towards the viewer: the first scales with the surface's slope,
    // the second is a constant number of smallest depth steps.
    glPolygonOffset(-1.0f, -4.0f);
    const auto count = static_cast<GLsizei>(shadows.size());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.drawCalls;
    stats.instances += count;
    stats.triangles += 2 * count;
    PassProbe::Mark(FramePass::Shadows, UnitShape::Box, 2 * count);
}

// Expects at least one quad, which Draw checks. Quads blend in the order given, as nothing here
// sorts them.
void RenderBatches::DrawParticles(const FrameUniforms& frame, const std::vector<ParticleQuad>& quads,
                                  RenderStats& stats)
{
    const std::size_t bytes = quads.size() * sizeof(ParticleQuad);
    Reserve(particleBuffer, particleCapacity, bytes);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads.data());
    glUseProgram(particle.Id());
    currentProgram = &particle;
    glUniformMatrix4fv(particle.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    // The camera's axes are sent once for all quads, so the vertex shader can orient them without
    // a matrix per particle.
    glUniform3fv(particle.Uniform("uCameraRight"), 1, glm::value_ptr(frame.cameraRight));
    glUniform3fv(particle.Uniform("uCameraUp"), 1, glm::value_ptr(frame.cameraUp));
    glBindVertexArray(particleArray);
    const auto count = static_cast<GLsizei>(quads.size());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    stats.instances += count;
    stats.triangles += 2 * count;
    PassProbe::Mark(FramePass::Particles, UnitShape::Box, 2 * count);
}

} // namespace Engine
