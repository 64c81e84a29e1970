#pragma once
// Batches of small meshes drawn without instancing: the unit mesh repeated in one buffer and each
// instance's data written once per vertex of its copy, so that one plain indexed draw holds the whole
// batch. A software rasteriser runs its vertex pipeline again for every instance of an instanced draw;
// for a tile's seven vertices that start costs more than the vertices themselves. The shaders and the
// pixels are the same either way.

#include "engine/gl/MeshCache.h"
#include "engine/gl/RenderQueue.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Engine
{

class ExpandedMeshes
{
public:
    /// Meshes with at most this many vertices are drawn expanded.
    static constexpr int MOST_VERTICES = 40;

    ExpandedMeshes();
    ~ExpandedMeshes();
    ExpandedMeshes(const ExpandedMeshes&) = delete;
    ExpandedMeshes& operator=(const ExpandedMeshes&) = delete;

    /// Whether a batch of this mesh and size is drawn expanded (small meshes, at least two instances,
    /// and few enough vertices in all for 16-bit indices).
    static bool Suits(const GlMesh& mesh, std::size_t instances);

    /// Forgets the last frame's batches.
    void Begin() { stream.clear(); }
    /// Adds a batch's instances, each once per vertex of its mesh; returns where they start in the
    /// stream, bytes.
    std::size_t Add(const Batch& batch);
    /// Sends what was added to the GPU.
    void Upload();
    /// Draws `count` instances of a mesh added at `offset` (the mesh program current).
    void Draw(const GlMesh& mesh, std::size_t count, std::size_t offset);

private:
    /// A unit mesh repeated `copies` times: vertex array, vertices and indices.
    struct Copies
    {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        std::size_t copies = 0;
    };

    Copies& CopiesOf(const GlMesh& mesh, std::size_t count);

    std::unordered_map<const GlMesh*, Copies> meshes;
    std::vector<InstanceData> stream;
    unsigned streamBuffer = 0;
    std::size_t streamCapacity = 0; ///< bytes
};

} // namespace Engine
