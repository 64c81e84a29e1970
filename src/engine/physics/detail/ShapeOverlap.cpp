#include "engine/physics/detail/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics/detail/FaceGeometry.h"
#include "engine/physics/detail/Gjk.h"

namespace Engine::detail
{
namespace
{

using glm::dvec3;

// Cores up to this many corners are moved into the other shape's frame on the stack.
constexpr std::size_t SMALL_CORE = 32;

double Clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

// Squared distance between segments (p1, q1) and (p2, q2); a point is a segment of length 0.
double SegmentDistance2(const dvec3& p1, const dvec3& q1, const dvec3& p2, const dvec3& q2)
{
    const dvec3 d1 = q1 - p1;
    const dvec3 d2 = q2 - p2;
    const dvec3 r = p1 - p2;
    const double a = glm::dot(d1, d1);
    const double e = glm::dot(d2, d2);
    const double f = glm::dot(d2, r);
    double s = 0.0;
    double t = 0.0;
    if (a > 0.0 && e > 0.0)
    {
        const double b = glm::dot(d1, d2);
        const double c = glm::dot(d1, r);
        const double denom = a * e - b * b;
        s = denom > 0.0 ? Clamp01((b * f - c * e) / denom) : 0.0;
        t = (b * s + f) / e;
        if (t < 0.0)
        {
            t = 0.0;
            s = Clamp01(-c / a);
        }
        else if (t > 1.0)
        {
            t = 1.0;
            s = Clamp01((b - c) / a);
        }
    }
    else if (a > 0.0)
    {
        s = Clamp01(-glm::dot(d1, r) / a);
    }
    else if (e > 0.0)
    {
        t = Clamp01(f / e);
    }
    const dvec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

// Exact distance decision between a polytope core and another core already in its frame. Face
// planes settle most pairs without an iterative search: a plane with the whole other core beyond
// it by more than the radius separates them; the plane with the widest gap bounds the distance
// from below, and a nearest point whose foot on that plane lies on the polytope bounds it from
// above. Only pairs near edges and corners are left to GJK.
// The largest corner height of a core along a direction.
double ReachAlong(const std::vector<dvec3>& core, const dvec3& direction)
{
    double reach = glm::dot(direction, core[0]);
    for (const dvec3& p : core)
    {
        reach = std::max(reach, glm::dot(direction, p));
    }
    return reach;
}

// Clearance in the polytope's frame; a separating plane found on the way goes to `axis` in that frame.
double PolytopeClearance(const TestShape& polytope, const dvec3* other, std::size_t count, bool otherRound,
                         double radius, SeparatingAxis* axis)
{
    const ConvexCore core{polytope.core.data(), polytope.core.size()};
    if (otherRound && polytope.prism)
    {
        // A sphere or capsule against a tile or a box: the face planes and two small distance
        // problems instead of the face spans and the search below; a tilted capsule right at the
        // radius goes on to them.
        if (const std::optional<PrismAnswer> answer =
                PrismClearance(*polytope.prism, other[0], other[count - 1], radius))
        {
            if (axis && answer->clearance > 0.0 && answer->hasSeparation)
            {
                axis->direction = answer->separation;
                axis->reach = ReachAlong(polytope.core, answer->separation);
                axis->valid = true;
            }
            return answer->clearance;
        }
    }
    if (!polytope.faces.empty())
    {
        const WidestGap widest = FindWidestGap(polytope.faces, other, count, radius);
        if (widest.gap > radius)
        {
            if (axis)
            {
                axis->direction = widest.face->normal;
                axis->reach = widest.face->offset;
                axis->valid = true;
            }
            return widest.gap - radius;
        }
        if (widest.face && widest.gap > 0.0)
        {
            double lo, hi;
            if (otherRound
                    ? FaceSpan(polytope.faces, *widest.face, other[0], other[count - 1], radius, lo, hi)
                    : InsideAll(polytope.faces, other[widest.corner] - widest.face->normal * widest.gap))
            {
                return 0.0;
            }
        }
        else
        {
            for (std::size_t i = 0; i < count; ++i)
            {
                if (InsideAll(polytope.faces, other[i]))
                {
                    return 0.0;
                }
            }
        }
    }
    dvec3 separation(0.0);
    const double clearance = CoreClearance(core, {other, count}, radius, &separation);
    if (axis && clearance > 0.0 && glm::dot(separation, separation) > 0.0)
    {
        axis->direction = separation;
        axis->reach = ReachAlong(polytope.core, separation);
        axis->valid = true;
    }
    return clearance;
}

// Which of two shapes is the polytope whose frame the tests work in, and the other's corners moved
// into that frame.
struct Placement
{
    const TestShape* polytope;
    const TestShape* other;
    dvec3* moved;
    std::size_t count;
};

Placement Place(const TestShape& a, const Frame& fa, const TestShape& b, const Frame& fb,
                std::array<dvec3, SMALL_CORE>& small, std::vector<dvec3>& large)
{
    // The shape with more corners is the frame, so fewer corners are moved.
    const bool aIsFrame = !a.round && (b.round || a.core.size() >= b.core.size());
    const TestShape& frameShape = aIsFrame ? a : b;
    const TestShape& otherShape = aIsFrame ? b : a;
    const Frame& frame = aIsFrame ? fa : fb;
    const Frame& other = aIsFrame ? fb : fa;
    const glm::dmat3 inverse = glm::transpose(frame.rotation);
    const glm::dmat3 rotation = inverse * other.rotation;
    const dvec3 translation = inverse * (other.origin - frame.origin);
    const std::size_t count = otherShape.core.size();
    dvec3* moved = small.data();
    if (count > SMALL_CORE)
    {
        large.resize(count);
        moved = large.data();
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        moved[i] = rotation * otherShape.core[i] + translation;
    }
    return {&frameShape, &otherShape, moved, count};
}

} // namespace

double Clearance(const TestShape& a, const btTransform& poseA, const TestShape& b, const btTransform& poseB,
                 double gap, SeparatingAxis* axis)
{
    // Far pairs are told from the origins alone, before the rotations are widened (ToFrame widens
    // the origins the same way, so the numbers are the same either way).
    const btVector3& oa = poseA.getOrigin();
    const btVector3& ob = poseB.getOrigin();
    const dvec3 between = dvec3(ob.x(), ob.y(), ob.z()) - dvec3(oa.x(), oa.y(), oa.z());
    const double reach = a.bound + b.bound + gap;
    const double apart2 = glm::dot(between, between);
    if (apart2 > reach * reach)
    {
        return std::sqrt(apart2) - reach;
    }
    const Frame fa = ToFrame(poseA);
    const Frame fb = ToFrame(poseB);
    const double radius = a.margin + b.margin + gap;
    if (a.round && b.round)
    {
        const dvec3 a0 = fa.rotation * a.core.front() + fa.origin;
        const dvec3 a1 = fa.rotation * a.core.back() + fa.origin;
        const dvec3 b0 = fb.rotation * b.core.front() + fb.origin;
        const dvec3 b1 = fb.rotation * b.core.back() + fb.origin;
        return std::sqrt(SegmentDistance2(a0, a1, b0, b1)) - radius;
    }
    std::array<dvec3, SMALL_CORE> small;
    std::vector<dvec3> large;
    const Placement placed = Place(a, fa, b, fb, small, large);
    // A kept plane is only meaningful between a polytope and a round shape.
    SeparatingAxis local;
    const bool keep = axis && placed.other->round;
    const double clearance = PolytopeClearance(*placed.polytope, placed.moved, placed.count,
                                               placed.other->round, radius, keep ? &local : nullptr);
    if (keep && local.valid)
    {
        *axis = WorldAxis(local.direction, local.reach, placed.polytope == &a ? poseA : poseB);
    }
    return clearance;
}

SeparatingAxis WorldAxis(const glm::dvec3& direction, double reach, const btTransform& polytopePose)
{
    const Frame frame = ToFrame(polytopePose);
    SeparatingAxis axis;
    axis.direction = frame.rotation * direction;
    axis.reach = reach + glm::dot(axis.direction, frame.origin);
    axis.polytopePose = polytopePose;
    axis.valid = true;
    return axis;
}

double AxisClearance(const SeparatingAxis& axis, const TestShape& a, const btTransform& poseA,
                     const TestShape& b, const btTransform& poseB, double gap)
{
    if (!axis.valid || a.round == b.round)
    {
        return 0.0;
    }
    const TestShape& round = a.round ? a : b;
    const btTransform& roundPose = a.round ? poseA : poseB;
    const btTransform& polytopePose = a.round ? poseB : poseA;
    if (!(polytopePose.getOrigin() == axis.polytopePose.getOrigin()) ||
        !(polytopePose.getBasis() == axis.polytopePose.getBasis()))
    {
        return 0.0;
    }
    const Frame frame = ToFrame(roundPose);
    double nearest = std::numeric_limits<double>::infinity();
    for (const dvec3& corner : round.core)
    {
        nearest = std::min(nearest, glm::dot(axis.direction, frame.rotation * corner + frame.origin));
    }
    return nearest - axis.reach - (a.margin + b.margin + gap);
}

} // namespace Engine::detail
