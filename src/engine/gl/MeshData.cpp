#include "engine/gl/MeshData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine
{
namespace
{

// A point of a profile swept around the y axis: radius and height, the outward normal in the
// (radius, height) plane, and how the point moves with the instance's stretch.
struct ProfilePoint
{
    float radius;
    float y;
    float normalRadius;
    float normalY;
    float stretchRadius = 0;
    float stretchY = 0;
};

class Builder
{
public:
    explicit Builder(MeshData& data) : data(data) {}

    std::uint16_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv,
                         const Vec3& stretch = Vec3(0))
    {
        if (data.vertices.size() >= std::numeric_limits<std::uint16_t>::max())
        {
            throw std::out_of_range("[Gl] mesh has too many vertices; use fewer segments");
        }
        data.vertices.push_back({position, glm::normalize(normal), uv, stretch});
        return static_cast<std::uint16_t>(data.vertices.size() - 1);
    }

    /// The index the next vertex gets.
    std::uint16_t Next() const { return static_cast<std::uint16_t>(data.vertices.size()); }

    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c)
    {
        data.indices.insert(data.indices.end(), {a, b, c});
    }

    // Rows of the profile from bottom to top, each a ring of segments + 1 vertices (the seam is doubled
    // so u runs 0..1).
    void Sweep(const std::vector<ProfilePoint>& profile, int segments)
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
                Vertex({p.radius * c, p.y, p.radius * s}, {p.normalRadius * c, p.normalY, p.normalRadius * s},
                       {static_cast<float>(i) / static_cast<float>(segments), v},
                       {p.stretchRadius * c, p.stretchY, p.stretchRadius * s});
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

    // A flat polygon of the given radius at height y facing up (+1) or down (-1).
    void Cap(int segments, float radius, float y, float facing)
    {
        const Vec3 normal(0, facing, 0);
        const std::uint16_t centre = Vertex({0, y, 0}, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint16_t>(data.vertices.size());
        for (int i = 0; i < segments; ++i)
        {
            const float angle = 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            Vertex({c * radius, y, s * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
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

// Unit meshes are 1 m across: half extents and radii of 0.5.
constexpr float HALF = 0.5f;
// Vertices kept a hair off the axis so their normals stay defined.
constexpr float ON_AXIS = 1e-4f;

void BuildBox(Builder& b)
{
    b.Quad({HALF, 0, 0}, {0, 0, -HALF}, {0, HALF, 0});
    b.Quad({-HALF, 0, 0}, {0, 0, HALF}, {0, HALF, 0});
    b.Quad({0, HALF, 0}, {HALF, 0, 0}, {0, 0, -HALF});
    b.Quad({0, -HALF, 0}, {HALF, 0, 0}, {0, 0, HALF});
    b.Quad({0, 0, HALF}, {HALF, 0, 0}, {0, HALF, 0});
    b.Quad({0, 0, -HALF}, {-HALF, 0, 0}, {0, HALF, 0});
}

void BuildCylinder(Builder& b, int segments)
{
    b.Sweep({{HALF, -HALF, 1, 0}, {HALF, HALF, 1, 0}}, segments);
    b.Cap(segments, HALF, HALF, 1);
    b.Cap(segments, HALF, -HALF, -1);
}

// Two half spheres, the lower one moved down by the stretch and the upper one up; the band between
// their equators is the straight part. Each pole is one vertex with a fan of triangles around it: a
// ring of vertices there would only add triangles of no area.
void BuildCapsule(Builder& b, int segments)
{
    const int rings = std::max(2, segments / 4);
    std::vector<ProfilePoint> profile;
    for (int half = 0; half < 2; ++half)
    {
        for (int k = half ? 0 : 1; k <= (half ? rings - 1 : rings); ++k)
        {
            const float phi =
                0.5f * Math::PI * (static_cast<float>(k) / static_cast<float>(rings) - 1.0f + half);
            const float c = std::cos(phi);
            const float s = std::sin(phi);
            profile.push_back({std::max(HALF * c, ON_AXIS), HALF * s, c, s, 0, half ? 1.0f : -1.0f});
        }
    }
    const std::uint16_t south = b.Vertex({0, -HALF, 0}, {0, -1, 0}, {0.5f, 0}, {0, -1, 0});
    const std::uint16_t first = b.Next();
    b.Sweep(profile, segments);
    const auto last = static_cast<std::uint16_t>(first + (profile.size() - 1) * (segments + 1));
    const std::uint16_t north = b.Vertex({0, HALF, 0}, {0, 1, 0}, {0.5f, 1}, {0, 1, 0});
    for (int i = 0; i < segments; ++i)
    {
        b.Triangle(south, static_cast<std::uint16_t>(first + i), static_cast<std::uint16_t>(first + i + 1));
        b.Triangle(static_cast<std::uint16_t>(last + i), north, static_cast<std::uint16_t>(last + i + 1));
    }
}

void BuildCone(Builder& b, int segments)
{
    // The slope runs from (radius 1/2, height -1/2) to the apex: (-1/2, 1); outwards is (1, 1/2).
    const float length = std::sqrt(1.25f);
    b.Sweep({{HALF, -HALF, 1 / length, HALF / length}, {ON_AXIS, HALF, 1 / length, HALF / length}}, segments);
    b.Cap(segments, HALF, -HALF, -1);
}

// The top of the prism: its centre and six corners, a fan of six triangles; built first.
constexpr std::size_t HEXAGON_TOP_VERTICES = 7;
constexpr std::size_t HEXAGON_TOP_TRIANGLES = 6;

// Corners on +x first, like the tile colliders; every side is flat.
void BuildHexagonPrism(Builder& b)
{
    constexpr int SIDES = 6;
    // The tile colour scrolls over a two-colour texture: v spans a tenth of it across the tile, so
    // the material's v offset alone picks the colour and sweeps the edge between the two.
    constexpr float V_SPAN = HEXAGON_V_SPAN;
    // Tangent of the lean of the top's corner normals in the unit prism; a tile 2.5 times as wide as
    // high, like the field's, leans them by 0.45.
    constexpr float TOP_RIM_LEAN = 1.125f;
    auto corner = [&](int i)
    {
        const float angle = 2.0f * Math::PI * static_cast<float>(i % SIDES) / SIDES;
        return Vec2(std::cos(angle), std::sin(angle)) * HALF;
    };
    auto uv = [&](const Vec2& xz) { return Vec2(0.5f + xz.x, V_SPAN * (0.5f + xz.y)); };
    // The top's corners lean their normals outwards, so per-vertex light shades each tile a little
    // towards its rim and neighbouring tiles stay apart on screen.
    const std::uint16_t top = b.Vertex({0, HALF, 0}, {0, 1, 0}, uv({0, 0}));
    std::uint16_t topRing[SIDES];
    for (int i = 0; i < SIDES; ++i)
    {
        const Vec2 c = corner(i);
        topRing[i] =
            b.Vertex({c.x, HALF, c.y}, Vec3(c.x, 0, c.y) * (TOP_RIM_LEAN / HALF) + Vec3(0, 1, 0), uv(c));
    }
    for (int i = 0; i < SIDES; ++i)
    {
        b.Triangle(top, topRing[(i + 1) % SIDES], topRing[i]);
    }
    std::uint16_t bottomRing[SIDES];
    for (int i = 0; i < SIDES; ++i)
    {
        const Vec2 c = corner(i);
        bottomRing[i] = b.Vertex({c.x, -HALF, c.y}, {0, -1, 0}, uv(c));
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
        const Vec3 normal(mid.x, 0, mid.y);
        const std::uint16_t a = b.Vertex({p.x, -HALF, p.y}, normal, uv(p));
        const std::uint16_t bq = b.Vertex({q.x, -HALF, q.y}, normal, uv(q));
        const std::uint16_t c = b.Vertex({p.x, HALF, p.y}, normal, uv(p));
        const std::uint16_t d = b.Vertex({q.x, HALF, q.y}, normal, uv(q));
        b.Triangle(a, c, bq);
        b.Triangle(bq, c, d);
    }
}

// The tube's outer edge lies on the unit circle's rim; the stretch (the tube's thickness relative to
// the ring's width) moves the rest of the tube inwards and up and down around that edge.
void BuildTorus(Builder& b, int segments)
{
    const int around = std::max(3, segments / 2);
    std::vector<ProfilePoint> profile;
    // Round the tube counter-clockwise in the (radius, height) plane, so the sweep winds outwards.
    for (int k = 0; k <= around; ++k)
    {
        const float phi = 2.0f * Math::PI * static_cast<float>(k) / static_cast<float>(around);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        profile.push_back({HALF, 0, c, s, HALF * (c - 1), HALF * s});
    }
    b.Sweep(profile, segments);
}

} // namespace

MeshData BuildUnitMesh(UnitShape shape, int segments)
{
    const bool round =
        shape != UnitShape::Box && shape != UnitShape::HexagonPrism && shape != UnitShape::HexagonTop;
    if (round && segments < 3)
    {
        throw std::out_of_range("[Gl] a round unit mesh needs at least 3 segments");
    }
    MeshData data;
    Builder b(data);
    switch (shape)
    {
    case UnitShape::Box:
        BuildBox(b);
        break;
    case UnitShape::HexagonPrism:
        BuildHexagonPrism(b);
        break;
    case UnitShape::HexagonTop:
        // The prism's first vertices and triangles are its top: the same points, normals and texture
        // coordinates, so a tile drawn either way looks the same from above.
        BuildHexagonPrism(b);
        data.vertices.resize(HEXAGON_TOP_VERTICES);
        data.indices.resize(3 * HEXAGON_TOP_TRIANGLES);
        break;
    case UnitShape::Capsule:
        BuildCapsule(b, segments);
        break;
    case UnitShape::Cylinder:
        BuildCylinder(b, segments);
        break;
    case UnitShape::Cone:
        BuildCone(b, segments);
        break;
    case UnitShape::Torus:
        BuildTorus(b, segments);
        break;
    }
    return data;
}

Vec3 TransformNormal(const glm::mat3& map, const Vec3& normal)
{
    // Columns of the cofactor matrix: the inverse transpose times the determinant.
    const Vec3 n = glm::cross(map[1], map[2]) * normal.x + glm::cross(map[2], map[0]) * normal.y +
                   glm::cross(map[0], map[1]) * normal.z;
    const float side = glm::determinant(map) < 0.0f ? -1.0f : 1.0f;
    return Math::SafeNormalize(n) * side;
}

MeshData BuildMesh(const MeshDesc& desc)
{
    const MeshLayout layout = LayoutFor(desc);
    MeshData data = BuildUnitMesh(layout.shape, layout.segments);
    const glm::mat3 map(layout.transform);
    for (MeshVertex& v : data.vertices)
    {
        v.position = Vec3(layout.transform * Vec4(v.position + v.stretch * layout.stretch, 1.0f));
        v.normal = TransformNormal(map, v.normal);
        v.stretch = Vec3(0);
    }
    return data;
}

} // namespace Engine
