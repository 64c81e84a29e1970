/*
 * Turns a car model into a flat vector picture without rendering it. Build takes each mesh into
 * the model's own space, projects it along a fixed direction and makes a Part of it: lit faces for
 * a box, one outline for a round shape. The parts are sorted far to near, then their points are
 * fitted into a unit square whose true proportions are kept in aspect. CarPicture runs this once
 * per key and shares the result.
 */
#include "game/UI/Store/CarPicture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Tarvik::UI
{
namespace
{

using Engine::Vec2;
using Engine::Vec3;

/// From the car towards the viewer: the right side (+x), the front (+z) turned a little towards us, from
/// above.
const Vec3 TOWARDS_VIEWER = glm::normalize(Vec3(0.85f, 0.5f, 0.55f));
/// Towards the light.
const Vec3 TOWARDS_LIGHT = glm::normalize(Vec3(0.35f, 1.0f, 0.6f));
// Brightness of a face that gets no direct light; the remaining 0.45 depends on its angle to the
// light.
constexpr float AMBIENT = 0.55f;
constexpr float MARGIN = 0.04f; ///< share of the picture left free round the car
constexpr int RING = 14;        ///< points round a round shape's ring

// A parallel projection: there is no perspective, so distance changes only the drawing order, not
// the size. The members are initialised in the order declared, and up reads right, so right must
// stay before it. Here right is about (-0.54, 0, 0.84), which makes the car's front (+z) point to
// the right of the picture.
struct View
{
    Vec3 forward = -TOWARDS_VIEWER;
    Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), -TOWARDS_VIEWER));
    Vec3 up = glm::cross(-TOWARDS_VIEWER, right);

    // The vertical part is negated because picture y grows downwards: a higher point gets a
    // smaller y.
    Vec2 Screen(const Vec3& p) const { return {glm::dot(p, right), -glm::dot(p, up)}; }
    // Grows with the distance from the viewer.
    float Depth(const Vec3& p) const { return glm::dot(p, forward); }
};

/// One mesh's polygons, with its depth for the back-to-front order.
struct Part
{
    // Taken at the mesh's origin and valid for all its polygons, so a mesh is drawn wholly before
    // or wholly after another.
    float depth = 0;
    std::vector<Engine::UI::PicturePolygon> polygons;
};

// Expects a unit normal. A face at right angles to the light or turned away gets 0.55, one with a
// dot product of 0.5 gets 0.55 + 0.45 * 0.5 = 0.775, one facing it gets 1. Alpha is set to 1, so a
// half transparent material is drawn opaque.
Engine::Color Shaded(const Engine::Color& c, const Vec3& normal)
{
    const float light = AMBIENT + (1 - AMBIENT) * std::max(0.0f, glm::dot(normal, TOWARDS_LIGHT));
    return {std::min(1.0f, c.r * light), std::min(1.0f, c.g * light), std::min(1.0f, c.b * light), 1};
}

/// The convex hull of points (monotone chain), in order.
std::vector<Vec2> Hull(std::vector<Vec2> points)
{
    // The chain needs the points from left to right, with ties in x ordered by y.
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
    {
        return points;
    }
    // Positive when o, a, b turn from the x axis towards the y axis, zero when they lie on one
    // line.
    const auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b)
    { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // A point can enter once in each of the two passes, so twice the count is enough room.
    std::vector<Vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (const Vec2& p : points)
    {
        // Drops the last point while it makes no strict turn, which also removes duplicates and
        // points in the middle of an edge. For the sorted unit square (0,0), (0,1), (1,0), (1,1)
        // this pass drops (0,1) and leaves (0,0), (1,0), (1,1).
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
        {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts at the last point but one, as i is decremented before the body runs. The
    // limit k + 1 protects the rightmost point, where both passes meet, from being popped. The
    // unit square gains (0,1) and then (0,0) again.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;)
    {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
        {
            --k;
        }
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point, so that repeated last entry is cut off.
    hull.resize(k - 1);
    return hull;
}

/// Points on the surface of a unit round shape of the given sizes, in its own space.
std::vector<Vec3> RoundPoints(const Engine::MeshDesc& mesh)
{
    std::vector<Vec3> points;
    // Adds a circle of points around the y axis at height y, or around the x axis at that x when
    // alongX is set.
    const auto ring = [&](float y, float radius, bool alongX)
    {
        for (int i = 0; i < RING; ++i)
        {
            const float a = 6.2831853f * static_cast<float>(i) / RING;
            const float u = radius * std::cos(a), v = radius * std::sin(a);
            points.push_back(alongX ? Vec3(y, u, v) : Vec3(u, y, v));
        }
    };
    const float r = 0.5f * mesh.size.x, h = 0.5f * mesh.size.y;
    if (mesh.shape == "Wheel")
    {
        // A wheel turns about x: its width is the second size.
        ring(-h, r, true);
        ring(h, r, true);
    }
    else if (mesh.shape == "Sphere")
    {
        // Latitudes as shares of a quarter turn: 0.8 is 72 degrees, where the ring's radius is
        // about 0.31 r. The poles are added separately.
        for (const float lat : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
        {
            ring(h * std::sin(lat * 1.5707963f), r * std::cos(lat * 1.5707963f), false);
        }
        points.push_back({0, -h, 0});
        points.push_back({0, h, 0});
    }
    else if (mesh.shape == "Cone")
    {
        ring(-h, r, false);
        points.push_back({0, h, 0});
    }
    else if (mesh.shape == "Capsule")
    {
        // Half the length of the straight middle, zero when the capsule is no longer than it is
        // wide. With sizes 1 and 3, r is 0.5 and h is 1.5: rings of radius 0.5 at 1, rings of 0.35
        // at 1.35 to round the caps, and tips at 1.5, on both ends.
        const float straight = std::max(0.0f, h - r);
        ring(-straight, r, false);
        ring(straight, r, false);
        ring(-straight - 0.7f * r, 0.7f * r, false);
        ring(straight + 0.7f * r, 0.7f * r, false);
        points.push_back({0, -h, 0});
        points.push_back({0, h, 0});
    }
    else
    {
        // Every other shape name ends up here and is drawn as an upright cylinder.
        ring(-h, r, false);
        ring(h, r, false);
    }
    // Round shapes take their depth from the third size too.
    for (Vec3& p : points)
    {
        // The rings were made with the x size in both directions, so z is rescaled: sizes x = 2
        // and z = 1 halve it. A wheel is left out because its circle lies in y and z and takes its
        // diameter from the x size alone. The lower bound avoids dividing by zero.
        if (mesh.shape != "Wheel")
        {
            p.z *= mesh.size.z / std::max(1e-4f, mesh.size.x);
        }
    }
    return points;
}

// Opposite faces have opposite normals, so at most three of the six survive the facing test.
Part BoxPart(const Engine::MeshDesc& mesh, const Engine::Mat4& toModel, const Engine::Color& colour,
             const View& view)
{
    Part part;
    const Vec3 half = 0.5f * mesh.size;
    part.depth = view.Depth(Vec3(toModel * Engine::Vec4(0, 0, 0, 1)));
    for (int axis = 0; axis < 3; ++axis)
    {
        for (const float side : {-1.0f, 1.0f})
        {
            Vec3 localNormal(0);
            localNormal[axis] = side;
            // The zero fourth component keeps the matrix's translation out of the direction.
            const Vec3 normal = glm::normalize(Vec3(toModel * Engine::Vec4(localNormal, 0)));
            if (glm::dot(normal, view.forward) >= 0)
            {
                continue; // faces away
            }
            // The two axes that span the face: for axis 1 they are 2 and 0.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<Vec2> corners;
            for (const auto& [a, b] :
                 std::array<std::array<float, 2>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}})
            {
                Vec3 corner(0);
                corner[axis] = side * half[axis];
                corner[u] = a * half[u];
                corner[v] = b * half[v];
                corners.push_back(view.Screen(Vec3(toModel * Engine::Vec4(corner, 1))));
            }
            // The corners' winding depends on the side and the projection; Hull brings every face
            // to the same one.
            part.polygons.push_back({Hull(std::move(corners)), Shaded(colour, normal)});
        }
    }
    return part;
}

// Under a parallel projection the outline of a convex shape is the hull of its projected points,
// so one polygon stands for the whole surface.
Part RoundPart(const Engine::MeshDesc& mesh, const Engine::Mat4& toModel, const Engine::Color& colour,
               const View& view)
{
    Part part;
    part.depth = view.Depth(Vec3(toModel * Engine::Vec4(0, 0, 0, 1)));
    std::vector<Vec2> screen;
    for (const Vec3& p : RoundPoints(mesh))
    {
        screen.push_back(view.Screen(Vec3(toModel * Engine::Vec4(p, 1))));
    }
    // Lit from above: the round surface shows its mean brightness.
    part.polygons.push_back(
        {Hull(std::move(screen)), Shaded(colour, glm::normalize(TOWARDS_VIEWER + TOWARDS_LIGHT))});
    return part;
}

std::shared_ptr<const Engine::UI::VectorPicture> Build(const Engine::SceneObject& model)
{
    const View view;
    // Undoes the model's own placement, so the picture is the same wherever the model stands in
    // the scene.
    const Engine::Mat4 toModelSpace = model.GetTransform().WorldToLocalMatrix();
    std::vector<Part> parts;
    for (const Engine::MeshRenderer* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>(true))
    {
        const Engine::Material* material = renderer->DrawnMaterial();
        const Engine::MeshDesc& mesh = renderer->Mesh();
        const Engine::Mat4 toModel = toModelSpace * renderer->GetTransform().LocalToWorldMatrix();
        const Engine::Color colour = material ? material->color : Engine::Color::White();
        // Fully transparent meshes and these two shapes add nothing to the picture or to its
        // bounds.
        if (!(colour.a > 0) || mesh.shape == "Plane" || mesh.shape == "HexagonPrism")
        {
            continue;
        }
        parts.push_back(mesh.shape == "Box" ? BoxPart(mesh, toModel, colour, view)
                                            : RoundPart(mesh, toModel, colour, view));
    }
    // Far parts first; a child sitting in its parent's middle (a wheel's rim) keeps its place after it.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.depth > b.depth + 1e-3f; });
    auto picture = std::make_shared<Engine::UI::VectorPicture>();
    // Start inverted, so the first point sets both bounds; with no points at all they stay
    // inverted and the test below catches it.
    Vec2 low(1e9f), high(-1e9f);
    for (const Part& part : parts)
    {
        for (const auto& polygon : part.polygons)
        {
            for (const Vec2& p : polygon.points)
            {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
    }
    // Without width or height the divisions below would fail, so the picture is returned with no
    // polygons.
    if (parts.empty() || !(high.x > low.x) || !(high.y > low.y))
    {
        return picture;
    }
    // For a car 2 wide the size becomes 2.16 and the origin moves 0.08 to the left, so its points
    // run from about 0.037 to 0.963.
    const Vec2 size = (high - low) * (1 + 2 * MARGIN);
    const Vec2 origin = low - (high - low) * MARGIN;
    // x and y are each stretched to the unit range, so this ratio is what restores the car's
    // proportions.
    picture->aspect = size.x / size.y;
    for (Part& part : parts)
    {
        for (auto& polygon : part.polygons)
        {
            for (Vec2& p : polygon.points)
            {
                p = (p - origin) / size;
            }
            // Appended in sorted order, which is the drawing order.
            picture->polygons.push_back(std::move(polygon));
        }
    }
    return picture;
}

} // namespace

// The model is read only on the first call for a key. Later calls return that same picture
// whatever model they pass, even when it came out empty, so the key must identify the look.
std::shared_ptr<const Engine::UI::VectorPicture> CarPicture(const Engine::SceneObject& model,
                                                            const std::string& key)
{
    // Car templates do not change while the game runs: one picture per template serves every cell.
    static std::map<std::string, std::shared_ptr<const Engine::UI::VectorPicture>> cache;
    auto found = cache.find(key);
    if (found == cache.end())
    {
        found = cache.emplace(key, Build(model)).first;
    }
    return found->second;
}

} // namespace Tarvik::UI
