#include "engine/physics/detail/PrismOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine::detail
{
namespace
{

using glm::dvec2;
using glm::dvec3;

double Cross(const dvec2& a, const dvec2& b)
{
    return a.x * b.y - a.y * b.x;
}

double Squared(double x)
{
    return x * x;
}

// The nearest point to p on segment a-b, as its parameter along the segment.
double NearestOnSegment(const dvec2& p, const dvec2& a, const dvec2& b)
{
    const dvec2 ab = b - a;
    const double length2 = glm::dot(ab, ab);
    return length2 > 0.0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0, 1.0) : 0.0;
}

// How far y lies outside the height range [bottom, top].
double OutsideRange(double y, double bottom, double top)
{
    return std::max({0.0, y - top, bottom - y});
}

// The least of OutsideRange over the heights between y0 and y1.
double OutsideRangeAtLeast(double y0, double y1, double bottom, double top)
{
    const double low = std::min(y0, y1);
    const double high = std::max(y0, y1);
    return high < bottom ? bottom - high : (low > top ? low - top : 0.0);
}

// The nearest approach of a 2D segment to a convex polygon.
struct FlatNearest
{
    double distance = 0.0; ///< metres; 0 when the segment crosses the polygon
    double t = 0.0;        ///< along the segment: where it is nearest (the first point inside when 0)
    double tEnd = 0.0;     ///< when crossing: the last point inside
    dvec2 onPolygon{0.0};  ///< when apart: the polygon's nearest point
    int side = -1;         ///< when a side's line alone keeps the segment beyond `enough`: that side
    double sideGap = 0.0;  ///< metres between that line and the segment
};

FlatNearest Nearest(const PrismCore& prism, const dvec2& a, const dvec2& b, bool needSpan, double enough)
{
    const auto& polygon = prism.polygon;
    const std::size_t n = prism.corners;
    const dvec2 ab = b - a;
    // How far each end lies outside each edge's line (in units of that edge's length).
    std::array<double, MAX_PRISM_CORNERS> outsideA;
    std::array<double, MAX_PRISM_CORNERS> outsideB;
    bool apart = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        outsideA[i] = glm::dot(prism.normals[i], a) - prism.offsets[i];
        outsideB[i] = glm::dot(prism.normals[i], b) - prism.offsets[i];
        apart = apart || (outsideA[i] > 0.0 && outsideB[i] > 0.0);
    }
    FlatNearest nearest;
    for (std::size_t i = 0; apart && i < n; ++i)
    {
        const double gap = std::min(outsideA[i], outsideB[i]);
        if (gap > enough)
        {
            nearest.side = static_cast<int>(i);
            nearest.sideGap = gap;
            return nearest;
        }
    }
    // Separating lines of a segment and a convex polygon: an edge's, or the segment's own.
    if (!apart)
    {
        bool left = false;
        bool right = false;
        for (std::size_t i = 0; i < n; ++i)
        {
            const double side = Cross(ab, polygon[i] - a);
            left = left || side >= 0.0;
            right = right || side <= 0.0;
        }
        apart = !(left && right);
    }
    if (!apart)
    {
        if (!needSpan)
        {
            return nearest;
        }
        // The part of the segment inside every edge's half plane.
        double lo = 0.0;
        double hi = 1.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const double along = outsideB[i] - outsideA[i];
            if (along > 0.0)
            {
                hi = std::min(hi, -outsideA[i] / along);
            }
            else if (along < 0.0)
            {
                lo = std::max(lo, -outsideA[i] / along);
            }
        }
        nearest.t = lo;
        nearest.tEnd = std::max(lo, hi);
        return nearest;
    }
    // Apart: the nearest pair has an end of the segment or a corner of the polygon in it, and an
    // end is nearest to an edge only when it lies outside that edge's line.
    double best = std::numeric_limits<double>::infinity();
    const auto consider = [&](const dvec2& p, const dvec2& q, double t)
    {
        const double d2 = glm::dot(p - q, p - q);
        if (d2 < best)
        {
            best = d2;
            nearest.t = t;
            nearest.onPolygon = q;
        }
    };
    for (std::size_t i = 0; i < n; ++i)
    {
        const dvec2& v = polygon[i];
        const dvec2& w = polygon[i + 1 == n ? 0 : i + 1];
        if (outsideA[i] > 0.0)
        {
            consider(a, v + (w - v) * NearestOnSegment(a, v, w), 0.0);
        }
        if (outsideB[i] > 0.0)
        {
            consider(b, v + (w - v) * NearestOnSegment(b, v, w), 1.0);
        }
        // A corner is nearest only to a segment that reaches outside one of its two edges' lines.
        const std::size_t before = i == 0 ? n - 1 : i - 1;
        if (outsideA[i] > 0.0 || outsideB[i] > 0.0 || outsideA[before] > 0.0 || outsideB[before] > 0.0)
        {
            const double t = NearestOnSegment(v, a, b);
            consider(a + ab * t, v, t);
        }
    }
    nearest.distance = std::sqrt(best);
    return nearest;
}

} // namespace

PrismCore FindPrism(const std::vector<dvec3>& core)
{
    PrismCore prism;
    if (core.size() < 6 || core.size() % 2 != 0 || core.size() > 2 * MAX_PRISM_CORNERS)
    {
        return prism;
    }
    double bottom = core[0].y;
    double top = core[0].y;
    double size = 1.0;
    for (const dvec3& p : core)
    {
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
        size = std::max({size, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    }
    const double tolerance = 1e-9 * size;
    if (top - bottom <= tolerance)
    {
        return prism;
    }
    std::array<dvec2, MAX_PRISM_CORNERS> upper;
    std::array<dvec2, MAX_PRISM_CORNERS> lower;
    std::size_t n = 0;
    std::size_t below = 0;
    for (const dvec3& p : core)
    {
        const bool isTop = std::abs(p.y - top) <= tolerance;
        if (!isTop && std::abs(p.y - bottom) > tolerance)
        {
            return prism;
        }
        std::size_t& count = isTop ? n : below;
        if (count == MAX_PRISM_CORNERS)
        {
            return prism;
        }
        (isTop ? upper : lower)[count++] = dvec2(p.x, p.z);
    }
    if (n != below)
    {
        return prism;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        const dvec2& u = upper[i];
        const bool under =
            std::any_of(lower.begin(), lower.begin() + static_cast<std::ptrdiff_t>(n),
                        [&](const dvec2& l)
                        { return std::abs(l.x - u.x) <= tolerance && std::abs(l.y - u.y) <= tolerance; });
        if (!under)
        {
            return prism;
        }
    }
    dvec2 centre(0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        centre += upper[i] / static_cast<double>(n);
    }
    std::sort(
        upper.begin(), upper.begin() + static_cast<std::ptrdiff_t>(n),
        [&](const dvec2& a, const dvec2& b)
        { return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x); });
    // Hull corners are strictly convex; anything else is left to the general test.
    for (std::size_t i = 0; i < n; ++i)
    {
        const dvec2& a = upper[i];
        const dvec2& b = upper[(i + 1) % n];
        const dvec2& c = upper[(i + 2) % n];
        if (Cross(b - a, c - b) <= tolerance * tolerance)
        {
            return prism;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        const dvec2 edge = upper[(i + 1) % n] - upper[i];
        prism.normals[i] = glm::normalize(dvec2(edge.y, -edge.x));
        prism.offsets[i] = glm::dot(prism.normals[i], upper[i]);
    }
    prism.polygon = upper;
    prism.corners = n;
    prism.bottom = bottom;
    prism.top = top;
    return prism;
}

std::optional<PrismAnswer> PrismClearance(const PrismCore& prism, const dvec3& q0, const dvec3& q1,
                                          double radius)
{
    PrismAnswer answer;
    // A face plane alone that keeps the segment beyond the radius settles it, and its normal is a
    // plane that keeps showing the gap while the segment moves along the face.
    const double above = std::min(q0.y, q1.y) - prism.top;
    const double below = prism.bottom - std::max(q0.y, q1.y);
    if (above > radius || below > radius)
    {
        answer.clearance = std::max(above, below) - radius;
        answer.separation = dvec3(0.0, above > radius ? 1.0 : -1.0, 0.0);
        answer.hasSeparation = true;
        return answer;
    }
    const double rise = q1.y - q0.y;
    const FlatNearest flat = Nearest(prism, dvec2(q0.x, q0.z), dvec2(q1.x, q1.z), rise != 0.0, radius);
    if (flat.side >= 0)
    {
        const dvec2& normal = prism.normals[static_cast<std::size_t>(flat.side)];
        answer.clearance = flat.sideGap - radius;
        answer.separation = dvec3(normal.x, 0.0, normal.y);
        answer.hasSeparation = true;
        return answer;
    }
    const double least = OutsideRangeAtLeast(q0.y, q1.y, prism.bottom, prism.top);
    const double lower = std::sqrt(flat.distance * flat.distance + least * least);
    if (lower > radius)
    {
        answer.clearance = lower - radius;
        const dvec3 p = q0 + (q1 - q0) * flat.t;
        const dvec2 foot = flat.distance > 0.0 ? flat.onPolygon : dvec2(p.x, p.z);
        const dvec3 away = p - dvec3(foot.x, std::clamp(p.y, prism.bottom, prism.top), foot.y);
        const double length = glm::length(away);
        if (length > 0.0)
        {
            answer.separation = away / length;
            answer.hasSeparation = true;
        }
        return answer;
    }
    // The segment's height where it is nearest in plan, or over the part of it above the polygon.
    const double upper =
        flat.distance > 0.0
            ? std::sqrt(flat.distance * flat.distance +
                        Squared(OutsideRange(q0.y + rise * flat.t, prism.bottom, prism.top)))
            : OutsideRangeAtLeast(q0.y + rise * flat.t, q0.y + rise * flat.tEnd, prism.bottom, prism.top);
    if (upper <= radius)
    {
        return answer;
    }
    return std::nullopt;
}

} // namespace Engine::detail
