#pragma once
// Round shapes (spheres, capsules) against right prisms (tiles, boxes) without an iterative search.
// A prism is a convex polygon in its frame's x-z plane swept along y, so the squared distance of a
// point to it is the squared distance of (x, z) to the polygon plus that of y to the prism's height
// range. For a segment that keeps its height (a level car over a level tile) the two parts are
// independent and the distance is exact; a tilted segment gets a lower and an upper bound from the
// same parts, which settle every pair but a sliver near touching, left to GJK.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Engine::detail
{

/// Corners a prism's polygon may have.
inline constexpr std::size_t MAX_PRISM_CORNERS = 16;

/// A polytope core that is a right prism along its frame's y axis.
struct PrismCore
{
    std::array<glm::dvec2, MAX_PRISM_CORNERS> polygon{}; ///< (x, z) corners, counter-clockwise in (x, z)
    std::array<glm::dvec2, MAX_PRISM_CORNERS>
        normals{}; ///< unit outward normal of the edge from corner i to i + 1
    std::array<double, MAX_PRISM_CORNERS>
        offsets{};           ///< points p inside edge i's line: normals[i] . p <= offsets[i]
    std::size_t corners = 0; ///< corners in use; 0: not a prism
    double bottom = 0.0;     ///< metres, lowest y of the core
    double top = 0.0;        ///< metres, highest y of the core
};

/// The prism a polytope core is, or no corners when it is not one (corners in two layers
/// of the same (x, z), within rounding).
PrismCore FindPrism(const std::vector<glm::dvec3>& core);

/// What the prism test decided for a segment (a point is a segment of length 0).
struct PrismAnswer
{
    double clearance = 0.0;     ///< as Clearance: <= 0 within the radius, else a lower bound of the gap
    glm::dvec3 separation{0.0}; ///< when apart: unit direction from the prism towards the segment
    bool hasSeparation = false; ///< false when apart but no direction was worked out
};

/// Clearance of the segment q0-q1 (in the prism's frame) beyond `radius` metres, or nothing when
/// a tilted segment lies so near the radius that only an exact search can tell.
std::optional<PrismAnswer> PrismClearance(const PrismCore& prism, const glm::dvec3& q0, const glm::dvec3& q1,
                                          double radius);

} // namespace Engine::detail
