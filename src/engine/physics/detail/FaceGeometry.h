#pragma once
// Small pieces of polytope geometry on face planes, shared by the overlap test and the capsule
// contact generator. All in double, in the polytope's own frame.

#include <cstddef>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/detail/ShapeOverlap.h"

namespace Engine::detail
{

/// A rigid pose in double.
struct Frame
{
    glm::dmat3 rotation; ///< orthonormal
    glm::dvec3 origin;   ///< metres
};

/// A Bullet transform in double; poses are widened before they are combined, so shapes 25 m from
/// the origin are compared to micrometres rather than to float rounding of their relative pose.
/// Inline: every pair test widens two poses.
inline Frame ToFrame(const btTransform& t)
{
    const btMatrix3x3& m = t.getBasis();
    Frame f;
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
        {
            f.rotation[column][row] = m[row][column];
        }
    }
    const btVector3& o = t.getOrigin();
    f.origin = glm::dvec3(o.x(), o.y(), o.z());
    return f;
}

/// True when the point lies inside (or on) every face plane, with a little rounding slack.
bool InsideAll(const std::vector<FacePlane>& faces, const glm::dvec3& p);

/// The face plane that the points clear by the most, and by how much.
struct WidestGap
{
    const FacePlane* face = nullptr; ///< null when there are no faces
    double gap = 0.0;                ///< metres: the smallest of the points' heights over the face
    std::size_t corner = 0;          ///< the point with that smallest height
};

/// Finds the widest gap; stops early at the first face whose gap exceeds `enough`.
WidestGap FindWidestGap(const std::vector<FacePlane>& faces, const glm::dvec3* points, std::size_t count,
                        double enough);

/// The part [lo, hi] of segment q0 + t (q1 - q0), t in 0..1, that lies within `reach` of the face
/// plane and whose feet on that plane lie on the polytope; false when that part is empty.
bool FaceSpan(const std::vector<FacePlane>& faces, const FacePlane& face, const glm::dvec3& q0,
              const glm::dvec3& q1, double reach, double& lo, double& hi);

} // namespace Engine::detail
