#pragma once
// Exact overlap of two collider shapes, with the same geometry Bullet collides: a core (point,
// segment or polytope) grown by a margin. Used for trigger volumes and sphere queries.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/detail/PrismOverlap.h"

namespace Engine::detail
{

/// One face plane of a polytope core: points x inside satisfy normal . x <= offset.
struct FacePlane
{
    glm::dvec3 normal; ///< unit, outward
    double offset;     ///< metres
};

/// The geometry of one collider shape for overlap tests, in the collider's frame.
struct TestShape
{
    bool round = true;            ///< core is a point (sphere) or a segment (capsule)
    std::vector<glm::dvec3> core; ///< corners of the core: 1 point, 2 segment ends, or a polytope
    double margin = 0.0;          ///< metres the surface lies outside the core
    std::vector<FacePlane> faces; ///< polytope cores: their face planes, for quick separation tests
    double bound = 0.0;           ///< metres, radius about the frame origin that encloses the shape
    double contactReach = 0.0;    ///< metres; Bullet keeps contact points up to this far apart
    /// Polytope cores that are right prisms along y (tiles, boxes); shared, so copies cost no memory.
    std::shared_ptr<const PrismCore> prism;
};

/// A plane that separated a polytope from a round shape, kept to re-check the pair cheaply while
/// the polytope stays where it was. In world space: the polytope's core lies where
/// direction . x <= reach.
struct SeparatingAxis
{
    glm::dvec3 direction{0.0}; ///< unit, from the polytope towards the other shape
    double reach = 0.0;        ///< metres
    btTransform polytopePose = btTransform::getIdentity(); ///< where the polytope was
    bool valid = false;                                    ///< false: nothing kept yet
};

/// The world-space plane for a direction and reach given in a polytope's own frame.
SeparatingAxis WorldAxis(const glm::dvec3& direction, double reach, const btTransform& polytopePose);

/// Clearance of two shapes at their world poses beyond a gap of `gap` metres: <= 0 exactly when
/// the shapes are at most `gap` apart (touching or overlapping shapes are 0 apart); otherwise a
/// positive lower bound on how much farther apart they are, so a pair that has moved less than
/// that since stays apart. For a polytope and a round shape found apart, `axis` (if given)
/// receives the plane that showed it.
double Clearance(const TestShape& a, const btTransform& poseA, const TestShape& b, const btTransform& poseB,
                 double gap, SeparatingAxis* axis = nullptr);

/// The clearance (as Clearance) that a kept separating plane still shows for the pair at its new
/// poses; <= 0 when the plane no longer separates them by more than the gap, when none is kept,
/// or when the polytope has moved since.
double AxisClearance(const SeparatingAxis& axis, const TestShape& a, const btTransform& poseA,
                     const TestShape& b, const btTransform& poseB, double gap);

/// True when the two shapes are at most `gap` metres apart.
inline bool ShapesWithin(const TestShape& a, const btTransform& poseA, const TestShape& b,
                         const btTransform& poseB, double gap)
{
    return Clearance(a, poseA, b, poseB, gap) <= 0.0;
}

/// True when the two shapes, placed at their world poses, touch or overlap.
inline bool ShapesOverlap(const TestShape& a, const btTransform& poseA, const TestShape& b,
                          const btTransform& poseB)
{
    return ShapesWithin(a, poseA, b, poseB, 0.0);
}

} // namespace Engine::detail
