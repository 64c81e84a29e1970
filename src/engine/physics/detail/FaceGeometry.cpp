/*
 * Answers three questions about a convex polytope given by its face planes: whether a point is
 * inside, which face a point set clears by most, and which stretch of a segment lies over one
 * face. Throughout, a point's height over a face is dot(normal, p) - offset, negative on the inner
 * side. Nothing is kept between calls.
 */
#include "engine/physics/detail/FaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::detail
{
namespace
{

// Narrows [lo, hi] to the t with a * t <= b.
void Clip(double& lo, double& hi, double a, double b)
{
    // The bound hardly depends on t here, so it holds everywhere or nowhere, and dividing by a
    // would blow up.
    if (std::abs(a) < 1e-15)
    {
        if (b < 0.0)
        {
            // An empty interval stays empty, since later clips only raise lo or lower hi.
            lo = 1.0;
            hi = 0.0;
        }
        return;
    }
    if (a > 0.0)
    {
        hi = std::min(hi, b / a);
    }
    else
    {
        lo = std::max(lo, b / a);
    }
}

} // namespace

bool InsideAll(const std::vector<FacePlane>& faces, const glm::dvec3& p)
{
    for (const FacePlane& face : faces)
    {
        if (glm::dot(face.normal, p) > face.offset + 1e-9)
        {
            return false;
        }
    }
    return true;
}

WidestGap FindWidestGap(const std::vector<FacePlane>& faces, const glm::dvec3* points, std::size_t count,
                        double enough)
{
    WidestGap widest;
    // Lets the first face win even when the points lie behind every plane and all gaps are
    // negative.
    widest.gap = -std::numeric_limits<double>::infinity();
    if (count == 2)
    {
        // A capsule's axis, by far the most common case.
        for (const FacePlane& face : faces)
        {
            const double d0 = glm::dot(face.normal, points[0]);
            const double d1 = glm::dot(face.normal, points[1]);
            const double gap = std::min(d0, d1) - face.offset;
            if (gap > widest.gap)
            {
                widest = {&face, gap, d1 < d0 ? std::size_t{1} : std::size_t{0}};
                // One such gap is enough for the caller, so a later face may be wider still.
                if (gap > enough)
                {
                    break;
                }
            }
        }
        return widest;
    }
    for (const FacePlane& face : faces)
    {
        std::size_t corner = 0;
        // Needs at least one point.
        double nearest = glm::dot(face.normal, points[0]);
        for (std::size_t i = 1; i < count; ++i)
        {
            const double d = glm::dot(face.normal, points[i]);
            if (d < nearest)
            {
                nearest = d;
                corner = i;
            }
        }
        const double gap = nearest - face.offset;
        if (gap > widest.gap)
        {
            widest = {&face, gap, corner};
            if (gap > enough)
            {
                break;
            }
        }
    }
    return widest;
}

bool FaceSpan(const std::vector<FacePlane>& faces, const FacePlane& face, const glm::dvec3& q0,
              const glm::dvec3& q1, double reach, double& lo, double& hi)
{
    const double d0 = glm::dot(face.normal, q0) - face.offset;
    const double d1 = glm::dot(face.normal, q1) - face.offset;
    lo = 0.0;
    hi = 1.0;
    // With heights 3 and 1 and a reach of 2, a is -2 and b is -1, so lo becomes 0.5.
    Clip(lo, hi, d1 - d0, reach - d0);
    // Dropping by the height lands on the plane only if the normal has unit length.
    const glm::dvec3 foot0 = q0 - face.normal * d0;
    const glm::dvec3 foot1 = q1 - face.normal * d1;
    for (const FacePlane& other : faces)
    {
        if (lo > hi)
        {
            return false;
        }
        if (&other == &face)
        {
            continue;
        }
        const double f0 = glm::dot(other.normal, foot0);
        const double f1 = glm::dot(other.normal, foot1);
        Clip(lo, hi, f1 - f0, other.offset + 1e-9 - f0);
    }
    // A single remaining point, lo equal to hi, still counts.
    return lo <= hi;
}

} // namespace Engine::detail
