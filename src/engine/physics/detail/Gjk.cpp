#include "engine/physics/detail/Gjk.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::detail
{
namespace
{

using glm::dvec3;

// Support points of polytopes are exact, so the loop ends in a handful of iterations; the cap only
// guards against cycling on rounding noise.
constexpr int MAX_ITERATIONS = 64;
// Once an iteration improves the squared distance bound by less than this fraction, the estimate is final.
constexpr double CONVERGED = 1e-12;
// A tetrahedron flatter than this (relative to its edge length cubed) has no reliable inside test.
constexpr double FLAT = 1e-10;
// Reported when cores are apart but no useful lower bound on their gap is at hand.
constexpr double NO_CLEARANCE = 1e-12;

// A point of the difference a - b, with the corners of a and b it came from.
struct Vertex
{
    dvec3 w;
    dvec3 a;
    dvec3 b;
};

// Up to four vertices and the weights that make the current nearest point of their hull.
struct Simplex
{
    Vertex v[4];
    double weight[4] = {};
    int size = 0;
};

std::size_t Furthest(const ConvexCore& core, const dvec3& direction)
{
    std::size_t best = 0;
    double bestDot = glm::dot(core.points[0], direction);
    for (std::size_t i = 1; i < core.count; ++i)
    {
        const double d = glm::dot(core.points[i], direction);
        if (d > bestDot)
        {
            bestDot = d;
            best = i;
        }
    }
    return best;
}

Vertex Support(const ConvexCore& a, const ConvexCore& b, const dvec3& direction)
{
    const dvec3& pa = a.points[Furthest(a, direction)];
    const dvec3& pb = b.points[Furthest(b, -direction)];
    return {pa - pb, pa, pb};
}

dvec3 Keep(Simplex& out, const Vertex& a)
{
    out.v[0] = a;
    out.weight[0] = 1.0;
    out.size = 1;
    return a.w;
}

dvec3 Keep(Simplex& out, const Vertex& a, const Vertex& b, double t)
{
    out.v[0] = a;
    out.v[1] = b;
    out.weight[0] = 1.0 - t;
    out.weight[1] = t;
    out.size = 2;
    return a.w + t * (b.w - a.w);
}

dvec3 Segment(const Vertex& a, const Vertex& b, Simplex& out)
{
    const dvec3 ab = b.w - a.w;
    const double length2 = glm::dot(ab, ab);
    const double t = length2 > 0.0 ? -glm::dot(a.w, ab) / length2 : 0.0;
    if (t <= 0.0)
    {
        return Keep(out, a);
    }
    if (t >= 1.0)
    {
        return Keep(out, b);
    }
    return Keep(out, a, b, t);
}

dvec3 NearestOf(const dvec3& p, const Simplex& ps, const dvec3& q, const Simplex& qs, Simplex& out)
{
    if (glm::dot(p, p) <= glm::dot(q, q))
    {
        out = ps;
        return p;
    }
    out = qs;
    return q;
}

dvec3 EdgesOf(const Vertex& a, const Vertex& b, const Vertex& c, Simplex& out)
{
    Simplex s1, s2, s3, best;
    const dvec3 p1 = Segment(a, b, s1);
    const dvec3 p2 = Segment(a, c, s2);
    const dvec3 p3 = Segment(b, c, s3);
    const dvec3 p12 = NearestOf(p1, s1, p2, s2, best);
    const Simplex first = best;
    return NearestOf(p12, first, p3, s3, out);
}

// Voronoi-region walk over the triangle (a, b, c) for the origin.
dvec3 Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc, Simplex& out)
{
    const dvec3& a = va.w;
    const dvec3& b = vb.w;
    const dvec3& c = vc.w;
    const dvec3 ab = b - a;
    const dvec3 ac = c - a;
    const double d1 = -glm::dot(ab, a);
    const double d2 = -glm::dot(ac, a);
    if (d1 <= 0.0 && d2 <= 0.0)
    {
        return Keep(out, va);
    }
    const double d3 = -glm::dot(ab, b);
    const double d4 = -glm::dot(ac, b);
    if (d3 >= 0.0 && d4 <= d3)
    {
        return Keep(out, vb);
    }
    const double vc3 = d1 * d4 - d3 * d2;
    if (vc3 <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
    {
        const double span = d1 - d3;
        return span > 0.0 ? Keep(out, va, vb, d1 / span) : Keep(out, va);
    }
    const double d5 = -glm::dot(ab, c);
    const double d6 = -glm::dot(ac, c);
    if (d6 >= 0.0 && d5 <= d6)
    {
        return Keep(out, vc);
    }
    const double vb3 = d5 * d2 - d1 * d6;
    if (vb3 <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
    {
        const double span = d2 - d6;
        return span > 0.0 ? Keep(out, va, vc, d2 / span) : Keep(out, va);
    }
    const double va3 = d3 * d6 - d5 * d4;
    if (va3 <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
    {
        const double span = (d4 - d3) + (d5 - d6);
        return span > 0.0 ? Keep(out, vb, vc, (d4 - d3) / span) : Keep(out, vb);
    }
    const double sum = va3 + vb3 + vc3;
    if (!(sum > 0.0) || va3 < 0.0 || vb3 < 0.0 || vc3 < 0.0)
    {
        // A sliver triangle: its barycentric weights are noise, but its edges are not.
        return EdgesOf(va, vb, vc, out);
    }
    out.v[0] = va;
    out.v[1] = vb;
    out.v[2] = vc;
    out.weight[0] = va3 / sum;
    out.weight[1] = vb3 / sum;
    out.weight[2] = vc3 / sum;
    out.size = 3;
    return a + ab * (vb3 / sum) + ac * (vc3 / sum);
}

// Nearest point of a tetrahedron; sets `inside` when the origin lies within it.
dvec3 Tetrahedron(const Simplex& in, Simplex& out, bool& inside)
{
    static constexpr int FACES[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
    double edge2 = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = i + 1; j < 4; ++j)
        {
            const dvec3 e = in.v[i].w - in.v[j].w;
            edge2 = std::max(edge2, glm::dot(e, e));
        }
    }
    const double flat = FLAT * edge2 * std::sqrt(edge2);
    inside = true;
    double best = std::numeric_limits<double>::infinity();
    dvec3 nearest(0.0);
    for (const auto& f : FACES)
    {
        const dvec3& x = in.v[f[0]].w;
        const dvec3 normal = glm::cross(in.v[f[1]].w - x, in.v[f[2]].w - x);
        const double originSide = -glm::dot(x, normal);
        const double apexSide = glm::dot(in.v[f[3]].w - x, normal);
        // On a flat tetrahedron every face is a candidate; together they cover it.
        if (std::abs(apexSide) > flat && originSide * apexSide >= 0.0)
        {
            continue;
        }
        inside = false;
        Simplex face;
        const dvec3 q = Triangle(in.v[f[0]], in.v[f[1]], in.v[f[2]], face);
        const double d = glm::dot(q, q);
        if (d < best)
        {
            best = d;
            nearest = q;
            out = face;
        }
    }
    if (inside)
    {
        out = in;
    }
    return nearest;
}

enum class Outcome
{
    Within,    // distance at most the radius (or overlapping, when the radius is 0)
    Overlap,   // the cores overlap
    Beyond,    // distance more than the radius; `bound` holds a lower bound on it
    Converged, // the nearest points are found; `simplex` holds them
};

// GJK on the difference a - b. With `stopWithin` it ends as soon as the distance is known to be at
// most `radius`; otherwise it runs on to the exact nearest points unless the cores overlap.
Outcome Run(const ConvexCore& a, const ConvexCore& b, double radius, bool stopWithin, Simplex& simplex,
            double& bound, dvec3& direction)
{
    const double radius2 = radius * radius;
    const Vertex first{a.points[0] - b.points[0], a.points[0], b.points[0]};
    dvec3 v = Keep(simplex, first);
    bound = NO_CLEARANCE;
    for (int iteration = 0; iteration < MAX_ITERATIONS; ++iteration)
    {
        const double vv = glm::dot(v, v);
        // v is a point of a - b, so the distance is at most |v|.
        if (stopWithin && vv <= radius2)
        {
            return Outcome::Within;
        }
        if (vv == 0.0)
        {
            return Outcome::Overlap;
        }
        const Vertex w = Support(a, b, -v);
        const double vw = glm::dot(v, w.w);
        // Every point x of a - b has v.x >= v.w, so the distance is at least v.w / |v|.
        if (vw > 0.0 && vw * vw > radius2 * vv)
        {
            bound = vw / std::sqrt(vv) - radius;
            direction = -v / std::sqrt(vv);
            return Outcome::Beyond;
        }
        if (vv - vw <= CONVERGED * vv)
        {
            bound = std::max(vw / std::sqrt(vv) - radius, NO_CLEARANCE);
            direction = -v / std::sqrt(vv);
            return vv <= radius2 ? Outcome::Converged : Outcome::Beyond;
        }
        simplex.v[simplex.size++] = w;
        Simplex reduced;
        bool inside = false;
        switch (simplex.size)
        {
        case 1:
            v = Keep(reduced, w);
            break;
        case 2:
            v = Segment(simplex.v[0], simplex.v[1], reduced);
            break;
        case 3:
            v = Triangle(simplex.v[0], simplex.v[1], simplex.v[2], reduced);
            break;
        default:
            v = Tetrahedron(simplex, reduced, inside);
            break;
        }
        if (inside)
        {
            return Outcome::Overlap;
        }
        simplex = reduced;
    }
    direction = glm::dot(v, v) > 0.0 ? -v / std::sqrt(glm::dot(v, v)) : dvec3(0.0);
    return glm::dot(v, v) <= radius2 ? Outcome::Converged : Outcome::Beyond;
}

} // namespace

double CoreClearance(const ConvexCore& a, const ConvexCore& b, double radius, dvec3* separation)
{
    Simplex simplex;
    double bound;
    dvec3 direction(0.0);
    switch (Run(a, b, radius, true, simplex, bound, direction))
    {
    case Outcome::Beyond:
        if (separation)
        {
            *separation = direction;
        }
        return bound;
    default:
        return 0.0;
    }
}

Nearness CoreNearest(const ConvexCore& a, const ConvexCore& b, double limit, NearestPoints& out)
{
    Simplex simplex;
    double bound;
    dvec3 direction(0.0);
    const Outcome outcome = Run(a, b, limit, false, simplex, bound, direction);
    if (outcome == Outcome::Beyond)
    {
        out.distance = limit + bound;
        out.separation = direction;
        return Nearness::Apart;
    }
    if (outcome != Outcome::Converged)
    {
        return Nearness::Overlap;
    }
    out.onA = dvec3(0.0);
    out.onB = dvec3(0.0);
    for (int i = 0; i < simplex.size; ++i)
    {
        out.onA += simplex.v[i].a * simplex.weight[i];
        out.onB += simplex.v[i].b * simplex.weight[i];
    }
    out.distance = glm::length(out.onA - out.onB);
    return out.distance > 0.0 ? Nearness::Found : Nearness::Overlap;
}

} // namespace Engine::detail
