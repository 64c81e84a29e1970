#pragma once
// Distance queries between two convex point sets (their hulls), used for exact trigger overlaps and
// for capsule contacts near polytope edges.

#include <cstddef>

#include <glm/glm.hpp>

namespace Engine::detail
{

/// A convex set given by its corners (a point, a segment or a polytope).
struct ConvexCore
{
    const glm::dvec3* points; ///< corners; the set is their convex hull
    std::size_t count;        ///< at least 1
};

/// Clearance of cores `a` and `b` (given in one frame) beyond `radius` metres: <= 0 exactly when
/// their distance is at most `radius` (overlapping cores have distance 0); otherwise a positive
/// lower bound on distance - radius.
/// When given, `separation` receives a unit direction from a towards b along which they separate.
double CoreClearance(const ConvexCore& a, const ConvexCore& b, double radius,
                     glm::dvec3* separation = nullptr);

/// The nearest points of two disjoint cores.
struct NearestPoints
{
    glm::dvec3 onA;        ///< on core a
    glm::dvec3 onB;        ///< on core b
    double distance;       ///< metres between them; when apart beyond the limit, a lower bound
    glm::dvec3 separation; ///< when apart beyond the limit: unit direction from a towards b along which they
                           ///< separate
};

/// What CoreNearest found.
enum class Nearness
{
    Found,  ///< the cores are at most the limit apart; the nearest points are filled in
    Apart,  ///< the cores are farther apart than the limit
    Overlap ///< the cores overlap, so there are no nearest points
};

/// Nearest points of cores `a` and `b` when they are at most `limit` metres apart.
Nearness CoreNearest(const ConvexCore& a, const ConvexCore& b, double limit, NearestPoints& out);

} // namespace Engine::detail
