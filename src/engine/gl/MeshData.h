#pragma once
// Procedural mesh geometry on the CPU: the unit meshes the renderer uploads, and any description's
// geometry as the renderer places it. Front faces wind so that cross(b - a, c - a) points out of the
// surface (clockwise on screen once the view mirrors z).

#include "engine/core/Math.h"
#include "engine/gl/MeshLayout.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine
{

/// One vertex of a procedural mesh.
struct MeshVertex
{
    Vec3 position; ///< object space, at stretch 0
    Vec3 normal;   ///< unit, object space
    Vec2 uv;       ///< texture coordinates
    Vec3 stretch;  ///< how far the vertex moves per unit of the instance's stretch
};

/// Vertices and triangle indices (three per triangle).
struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

/// The span of v across a hexagon prism or top, from 0: the tile colour ramp's v offset alone picks a
/// tile's colour.
inline constexpr float HEXAGON_V_SPAN = 0.1f;

/// A unit mesh (see UnitShape); segments are used by round shapes only, at least 3.
MeshData BuildUnitMesh(UnitShape shape, int segments);

/// A description's geometry: its unit mesh placed and stretched by its layout, normals corrected.
/// Throws like LayoutFor.
MeshData BuildMesh(const MeshDesc& desc);

/// The normal of a surface after a linear map: the inverse transpose, made unit, without dividing by
/// the determinant (so flattened maps still work); it keeps pointing outwards when the map mirrors.
Vec3 TransformNormal(const glm::mat3& map, const Vec3& normal);

} // namespace Engine
