#pragma once
// The OpenGL side of the renderer: shader programs, meshes, textures and the streamed instance
// buffers, and the passes of one frame drawn from a RenderQueue.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gl/ExpandedMeshes.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/MeshCache.h"
#include "engine/gl/RenderQueue.h"
#include "engine/gl/TextureLibrary.h"
#include "engine/render/particles/ParticleQuad.h"

#include <memory>
#include <vector>

namespace Engine
{

struct RenderStats;
struct SceneLight;

/// The camera and light of one frame, as the shaders need them.
struct FrameUniforms
{
    Mat4 viewProjection{1};
    Vec3 cameraPosition{0};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Vec3 toLight{0, 1, 0};
    Color lightColor;
    Color ambient;
};

class RenderBatches
{
public:
    /// Compiles the programs for a context with this version line.
    RenderBatches(const char* versionLine, bool gles);
    ~RenderBatches();
    RenderBatches(const RenderBatches&) = delete;
    RenderBatches& operator=(const RenderBatches&) = delete;

    RenderQueue& Queue() { return queue; }
    /// Draws the gathered meshes, shadows and particles (depth test on) and adds to the stats.
    void Draw(const FrameUniforms& frame, const std::vector<ParticleQuad>* particles, RenderStats& stats);

private:
    /// Sends the batches' instances: small meshes' expanded, the rest to the instance buffer.
    void Upload();
    void DrawBatches(const FrameUniforms& frame, bool transparent, RenderStats& stats);
    void DrawShadows(const FrameUniforms& frame, RenderStats& stats);
    void DrawParticles(const FrameUniforms& frame, const std::vector<ParticleQuad>& quads,
                       RenderStats& stats);
    /// Makes the mesh program current, its frame uniforms set.
    void UseMeshProgram(const FrameUniforms& frame, const GlProgram& program);

    MeshCache meshes;
    TextureLibrary textures;
    RenderQueue queue{meshes, textures};
    /// The mesh programs by paint (plain, textured, tile ramp) and opacity (opaque first).
    std::vector<std::unique_ptr<GlProgram>> meshPrograms;
    GlProgram shadow;
    GlProgram particle;
    unsigned instanceBuffer = 0;
    std::size_t instanceCapacity = 0;      ///< bytes
    std::vector<std::size_t> batchOffsets; ///< per ordered batch, bytes into its buffer
    ExpandedMeshes expanded;
    unsigned cornerBuffer = 0;
    unsigned shadowArray = 0;
    unsigned shadowBuffer = 0;
    std::size_t shadowCapacity = 0; ///< bytes
    unsigned particleArray = 0;
    unsigned particleBuffer = 0;
    std::size_t particleCapacity = 0; ///< bytes
    const GlProgram* currentProgram = nullptr;
    unsigned currentTexture = 0;
};

} // namespace Engine
