#include "engine/gl/MeshData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

// A point of a profile swept around the y axis: radius and height in unit space, and the outward
// normal in the (radius, height) plane.
struct ProfilePoint
{
    float radius;
    float y;
    float normalRadius;
    float normalY;
};

class Builder
{
public:
    explicit Builder(MeshData& data) : data(data) {}

    std::uint16_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv)
    {
        if (data.vertices.size() >= std::numeric_limits<std::uint16_t>::max())
        {
            throw std::out_of_range("[Gl] mesh has too many vertices; use fewer segments");
        }
        data.vertices.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint16_t>(data.vertices.size() - 1);
    }

    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c)
    {
        data.indices.insert(data.indices.end(), {a, b, c});
    }

    // Rows of the profile from bottom to top, each a ring of segments + 1 vertices (the seam is doubled
    // so u runs 0..1). Radii scale by rx and rz, heights stay as given.
    void Sweep(const std::vector<ProfilePoint>& profile, int segments, float rx, float rz)
    {
        const auto first = static_cast<std::uint16_t>(data.vertices.size());
        const int ring = segments + 1;
        for (std::size_t k = 0; k < profile.size(); ++k)
        {
            const ProfilePoint& p = profile[k];
            const float v =
                profile.size() > 1 ? static_cast<float>(k) / static_cast<float>(profile.size() - 1) : 0;
            for (int i = 0; i <= segments; ++i)
            {
                const float angle = 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(segments);
                const float c = std::cos(angle);
                const float s = std::sin(angle);
                const Vec3 position(p.radius * c * rx, p.y, p.radius * s * rz);
                // The ellipse's normal: the circle's normal divided by the radii.
                const Vec3 normal(p.normalRadius * c / rx, p.normalY, p.normalRadius * s / rz);
                Vertex(position, normal, {static_cast<float>(i) / static_cast<float>(segments), v});
            }
        }
        for (std::size_t k = 0; k + 1 < profile.size(); ++k)
        {
            for (int i = 0; i < segments; ++i)
            {
                const auto a = static_cast<std::uint16_t>(first + k * ring + i);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto c = static_cast<std::uint16_t>(a + ring);
                const auto d = static_cast<std::uint16_t>(c + 1);
                Triangle(a, c, b);
                Triangle(b, c, d);
            }
        }
    }

    // A flat polygon at height y facing up (+1) or down (-1).
    void Cap(int segments, float rx, float rz, float y, float facing, float angleOffset = 0)
    {
        const Vec3 normal(0, facing, 0);
        const std::uint16_t centre = Vertex({0, y, 0}, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint16_t>(data.vertices.size());
        for (int i = 0; i < segments; ++i)
        {
            const float angle =
                angleOffset + 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            Vertex({c * rx, y, s * rz}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int i = 0; i < segments; ++i)
        {
            const auto p = static_cast<std::uint16_t>(first + i);
            const auto q = static_cast<std::uint16_t>(first + (i + 1) % segments);
            if (facing > 0)
            {
                Triangle(centre, q, p);
            }
            else
            {
                Triangle(centre, p, q);
            }
        }
    }

    // A rectangle centred at c with half axes u and v; it faces along cross(u, v).
    void Quad(const Vec3& c, const Vec3& u, const Vec3& v)
    {
        const Vec3 normal = glm::cross(u, v);
        const std::uint16_t a = Vertex(c - u - v, normal, {0, 0});
        const std::uint16_t b = Vertex(c + u - v, normal, {1, 0});
        const std::uint16_t d = Vertex(c + u + v, normal, {1, 1});
        const std::uint16_t e = Vertex(c - u + v, normal, {0, 1});
        Triangle(a, b, d);
        Triangle(a, d, e);
    }

private:
    MeshData& data;
};

void Require(bool ok, const MeshDesc& desc, const char* what)
{
    if (!ok)
    {
        throw std::out_of_range("[Gl] mesh " + desc.shape + ": " + what);
    }
}

bool Positive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

void BuildBox(Builder& b, const Vec3& half)
{
    b.Quad({half.x, 0, 0}, {0, 0, -half.z}, {0, half.y, 0});
    b.Quad({-half.x, 0, 0}, {0, 0, half.z}, {0, half.y, 0});
    b.Quad({0, half.y, 0}, {half.x, 0, 0}, {0, 0, -half.z});
    b.Quad({0, -half.y, 0}, {half.x, 0, 0}, {0, 0, half.z});
    b.Quad({0, 0, half.z}, {half.x, 0, 0}, {0, half.y, 0});
    b.Quad({0, 0, -half.z}, {-half.x, 0, 0}, {0, half.y, 0});
}

void BuildCylinder(Builder& b, int segments, float rx, float rz, float halfHeight)
{
    b.Sweep({{1, -halfHeight, 1, 0}, {1, halfHeight, 1, 0}}, segments, rx, rz);
    b.Cap(segments, rx, rz, halfHeight, 1);
    b.Cap(segments, rx, rz, -halfHeight, -1);
}

void BuildSphere(Builder& b, int segments, const Vec3& radii)
{
    const int rings = std::max(2, segments / 2);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k)
    {
        const float phi = -0.5f * Math::PI + Math::PI * static_cast<float>(k) / static_cast<float>(rings);
        const float r = std::cos(phi);
        const float y = std::sin(phi);
        // Keep the poles a hair off the axis so their normals stay defined.
        profile.push_back({std::max(r, 1e-4f), y * radii.y, r, y / radii.y});
    }
    b.Sweep(profile, segments, radii.x, radii.z);
}

void BuildCapsule(Builder& b, int segments, float rx, float rz, float height)
{
    const float radius = std::max(rx, rz);
    const float halfStraight = std::max(0.0f, 0.5f * height - radius);
    const float capHeight = std::min(radius, 0.5f * height);
    const int rings = std::max(2, segments / 4);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k)
    {
        const float phi =
            -0.5f * Math::PI + 0.5f * Math::PI * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({std::max(std::cos(phi), 1e-4f), -halfStraight + std::sin(phi) * capHeight,
                           std::cos(phi), std::sin(phi)});
    }
    for (int k = 0; k <= rings; ++k)
    {
        const float phi = 0.5f * Math::PI * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({std::max(std::cos(phi), 1e-4f), halfStraight + std::sin(phi) * capHeight,
                           std::cos(phi), std::sin(phi)});
    }
    b.Sweep(profile, segments, rx, rz);
}

void BuildCone(Builder& b, int segments, float rx, float rz, float halfHeight)
{
    // The slant normal of a unit-radius cone of height 2h: (2h, 1) normalised in (radius, y).
    const float slant = 2.0f * halfHeight;
    const float length = std::sqrt(slant * slant + 1.0f);
    const float nr = slant / length;
    const float ny = 1.0f / length;
    b.Sweep({{1, -halfHeight, nr, ny}, {1e-4f, halfHeight, nr, ny}}, segments, rx, rz);
    b.Cap(segments, rx, rz, -halfHeight, -1);
}

// Corners on +x first, like the tile colliders; every side is flat.
void BuildHexagonPrism(Builder& b, float rx, float rz, float halfHeight)
{
    constexpr int SIDES = 6;
    // The tile colour scrolls over a two-colour texture: v spans a tenth of it across the tile, so
    // the material's v offset alone picks the colour and sweeps the edge between the two.
    constexpr float V_SPAN = 0.1f;
    constexpr float TOP_RIM_LEAN = 0.45f; // tangent of the lean of the top's corner normals
    auto corner = [&](int i)
    {
        const float angle = 2.0f * Math::PI * static_cast<float>(i % SIDES) / SIDES;
        return Vec2(std::cos(angle) * rx, std::sin(angle) * rz);
    };
    auto uv = [&](const Vec2& xz)
    { return Vec2(0.5f + 0.5f * xz.x / rx, V_SPAN * (0.5f + 0.5f * xz.y / rz)); };
    // The top's corners lean their normals outwards, so per-vertex light shades each tile a little
    // towards its rim and neighbouring tiles stay apart on screen.
    const std::uint16_t top = b.Vertex({0, halfHeight, 0}, {0, 1, 0}, uv({0, 0}));
    std::uint16_t topRing[SIDES];
    for (int i = 0; i < SIDES; ++i)
    {
        const Vec2 c = corner(i);
        topRing[i] = b.Vertex({c.x, halfHeight, c.y},
                              Vec3(c.x / rx, 0, c.y / rz) * TOP_RIM_LEAN + Vec3(0, 1, 0), uv(c));
    }
    for (int i = 0; i < SIDES; ++i)
    {
        b.Triangle(top, topRing[(i + 1) % SIDES], topRing[i]);
    }
    std::uint16_t bottomRing[SIDES];
    for (int i = 0; i < SIDES; ++i)
    {
        const Vec2 c = corner(i);
        bottomRing[i] = b.Vertex({c.x, -halfHeight, c.y}, {0, -1, 0}, uv(c));
    }
    for (int i = 1; i + 1 < SIDES; ++i)
    {
        b.Triangle(bottomRing[0], bottomRing[i], bottomRing[i + 1]);
    }
    for (int i = 0; i < SIDES; ++i)
    {
        const Vec2 p = corner(i);
        const Vec2 q = corner(i + 1);
        const Vec2 mid = 0.5f * (p + q);
        const Vec3 normal(mid.x / (rx * rx), 0, mid.y / (rz * rz));
        const std::uint16_t a = b.Vertex({p.x, -halfHeight, p.y}, normal, uv(p));
        const std::uint16_t bq = b.Vertex({q.x, -halfHeight, q.y}, normal, uv(q));
        const std::uint16_t c = b.Vertex({p.x, halfHeight, p.y}, normal, uv(p));
        const std::uint16_t d = b.Vertex({q.x, halfHeight, q.y}, normal, uv(q));
        b.Triangle(a, c, bq);
        b.Triangle(bq, c, d);
    }
}

void BuildTorus(Builder& b, int segments, float rx, float rz, float thickness)
{
    const float tube = 0.5f * thickness;
    const float major = std::max(0.5f * rx, 1e-4f);
    const int around = std::max(3, segments / 2);
    std::vector<ProfilePoint> profile;
    // Round the tube counter-clockwise in the (radius, height) plane, so the sweep winds outwards.
    for (int k = 0; k <= around; ++k)
    {
        const float phi = 2.0f * Math::PI * static_cast<float>(k) / static_cast<float>(around);
        profile.push_back({major + tube * std::cos(phi), tube * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // The ring's radius is in metres already; keep its ellipse proportional to the two diameters.
    b.Sweep(profile, segments, 1.0f, rz / std::max(rx, 1e-4f));
}

constexpr float SEGMENTS_PER_METRE = 24.0f;
constexpr int FEWEST_SEGMENTS = 6;

} // namespace

MeshDesc WithDetailForSize(const MeshDesc& desc)
{
    MeshDesc result = desc;
    if (desc.shape == "Box" || desc.shape == "Plane" || desc.shape == "HexagonPrism")
    {
        return result;
    }
    const float diameter = std::max({desc.size.x, desc.size.y, desc.size.z});
    if (std::isfinite(diameter) && diameter > 0.0f)
    {
        const int cap = std::max(FEWEST_SEGMENTS, static_cast<int>(std::ceil(diameter * SEGMENTS_PER_METRE)));
        result.segments = std::min(desc.segments, cap);
    }
    return result;
}

MeshData BuildMesh(const MeshDesc& desc)
{
    const Vec3& s = desc.size;
    MeshData data;
    Builder b(data);
    const bool flat = desc.shape == "Plane";
    Require(Positive(s.x) && Positive(s.z) && (flat ? std::isfinite(s.y) : Positive(s.y)), desc,
            "sizes must be finite and greater than 0");
    const bool round = desc.shape != "Box" && desc.shape != "Plane" && desc.shape != "HexagonPrism";
    Require(!round || desc.segments >= 3, desc, "needs at least 3 segments");
    const int segments = desc.segments;
    if (desc.shape == "Box")
    {
        BuildBox(b, 0.5f * s);
    }
    else if (desc.shape == "Plane")
    {
        b.Quad({0, 0, 0}, {0.5f * s.x, 0, 0}, {0, 0, -0.5f * s.z});
    }
    else if (desc.shape == "Sphere")
    {
        BuildSphere(b, segments, 0.5f * s);
    }
    else if (desc.shape == "Cylinder")
    {
        BuildCylinder(b, segments, 0.5f * s.x, 0.5f * s.z, 0.5f * s.y);
    }
    else if (desc.shape == "Capsule")
    {
        BuildCapsule(b, segments, 0.5f * s.x, 0.5f * s.z, s.y);
    }
    else if (desc.shape == "Cone")
    {
        BuildCone(b, segments, 0.5f * s.x, 0.5f * s.z, 0.5f * s.y);
    }
    else if (desc.shape == "HexagonPrism")
    {
        BuildHexagonPrism(b, 0.5f * s.x, 0.5f * s.z, 0.5f * s.y);
    }
    else if (desc.shape == "Wheel")
    {
        // A tyre rolls about x: a cylinder of width size.y turned onto the x axis.
        BuildCylinder(b, segments, 0.5f * s.x, 0.5f * s.z, 0.5f * s.y);
        for (MeshVertex& v : data.vertices)
        {
            v.position = Vec3(v.position.y, -v.position.x, v.position.z);
            v.normal = Vec3(v.normal.y, -v.normal.x, v.normal.z);
        }
    }
    else if (desc.shape == "Torus")
    {
        BuildTorus(b, segments, s.x - s.y, s.z - s.y, s.y);
    }
    else
    {
        throw std::invalid_argument(
            "[Gl] unknown mesh shape \"" + desc.shape +
            "\" (Box, Sphere, Cylinder, Capsule, Cone, HexagonPrism, Wheel, Plane, Torus)");
    }
    return data;
}

} // namespace Engine
