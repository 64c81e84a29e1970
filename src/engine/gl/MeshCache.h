#pragma once
// The unit meshes on the GPU, uploaded once per (shape, segments) on first use and kept for the
// renderer's life.

#include "engine/gl/MeshLayout.h"

#include <map>
#include <memory>
#include <utility>

namespace Engine
{

/// A mesh on the GPU: its vertex array (mesh attributes 0..3 bound, instance attributes enabled) and
/// the number of indices (16-bit) to draw.
struct GlMesh
{
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    UnitShape shape = UnitShape::Box; ///< the unit mesh it holds
    int segments = 0;                 ///< with its segment count
    int vertexCount = 0;
};

/// Points mesh attributes 0..3 (position, normal, uv, stretch) of the bound vertex array at the bound
/// buffer of MeshVertex.
void PointMeshAttributes();

class MeshCache
{
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The unit mesh of a layout, built on first use.
    const GlMesh& Get(const MeshLayout& layout);
    /// Unit meshes built so far.
    std::size_t Size() const { return meshes.size(); }

private:
    std::map<std::pair<UnitShape, int>, std::unique_ptr<GlMesh>> meshes;
};

} // namespace Engine
