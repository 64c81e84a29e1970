#pragma once
// Procedural mesh geometry on the CPU: vertices and triangles for every MeshDesc shape. Front faces
// wind so that cross(b - a, c - a) points out of the surface (clockwise on screen once the view
// mirrors z).

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine
{

/// One vertex of a procedural mesh.
struct MeshVertex
{
    Vec3 position; ///< metres, object space
    Vec3 normal;   ///< unit, object space
    Vec2 uv;       ///< texture coordinates
};

/// Vertices and triangle indices (three per triangle).
struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

/// Builds the geometry of a shape; std::invalid_argument for an unknown shape, std::out_of_range for
/// sizes that are not finite and positive (planes may be flat in y) or fewer than 3 segments.
MeshData BuildMesh(const MeshDesc& desc);

/// The description the renderer builds: round shapes a few centimetres across look the same with
/// fewer segments, so their segments are capped by their largest diameter (never below 6, never
/// above the asked number). Other shapes come back unchanged.
MeshDesc WithDetailForSize(const MeshDesc& desc);

} // namespace Engine
