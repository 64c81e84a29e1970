#pragma once
// Procedural meshes uploaded to OpenGL once per (shape, size, segments) and kept for the renderer's
// life. A description that cannot be built is logged once and drawn as nothing.

#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine
{

/// A mesh on the GPU: its vertex array (mesh attributes 0..2 bound, instance attributes enabled) and
/// the number of indices (16-bit) to draw.
struct GlMesh
{
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class MeshCache
{
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The mesh for a description, built on first use; null when the description is invalid.
    const GlMesh* Get(const MeshDesc& desc);
    /// Meshes built so far (invalid descriptions included).
    std::size_t Size() const { return meshes.size(); }

private:
    struct Key
    {
        std::string shape;
        Vec3 size;
        int segments;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, std::unique_ptr<GlMesh>, KeyHash> meshes;
};

} // namespace Engine
