#pragma once
// How a mesh description is drawn: every shape comes from a small set of unit meshes, one per shape
// family and segment count, placed by a per-instance matrix (the sizes, as a non-uniform scale) and a
// stretch (how far the parts of a capsule or the tube of a torus move apart). Renderers of any size
// thus share their mesh and their draw call.

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace Engine
{

/// The unit meshes; each fits a 1 m cube centred on the origin.
enum class UnitShape
{
    Box,          ///< also planes, flattened to no height
    HexagonPrism, ///< corners on +x
    HexagonTop,   ///< the prism's top alone, for prisms whose neighbours hide their sides (never a
                  ///< description's)
    Capsule,      ///< two half spheres that the stretch moves apart; a sphere at stretch 0
    Cylinder,     ///< also wheels, turned onto x
    Cone,         ///< apex up
    Torus,        ///< the stretch is the tube's thickness relative to the ring's width
};

/// Where a unit mesh goes for one description.
struct MeshLayout
{
    UnitShape shape = UnitShape::Box;
    int segments = 0;  ///< segments around for round shapes, one of ROUND_SEGMENTS; 0 for flat-sided ones
    Mat4 transform{1}; ///< unit mesh to the renderer's object space (rotation and scale)
    float stretch = 0; ///< unit-mesh units the stretchable vertices move
};

/// The segment counts round unit meshes are built with.
inline constexpr int ROUND_SEGMENTS[] = {6, 12, 24};

/// Round shapes a few centimetres across look the same with fewer segments: the asked count capped by
/// the largest diameter (never below 6), then rounded to the nearest of ROUND_SEGMENTS.
int SegmentsForSize(int segments, const Vec3& size);

/// The layout of a description; std::invalid_argument for an unknown shape, std::out_of_range for
/// sizes that are not finite and positive (planes may be flat in y) or fewer than 3 segments. Spheres
/// and tori take their segments by their whole size, shapes round about one axis by their width alone.
MeshLayout LayoutFor(const MeshDesc& desc);

} // namespace Engine
