#include "engine/gl/MeshLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{

constexpr float SEGMENTS_PER_METRE = 24.0f;
constexpr int FEWEST_SEGMENTS = 6;
// A tube as thick as the ring is wide would close the hole and turn the ring inside out.
constexpr float THICKEST_TUBE = 0.999f;
// Planes are boxes this thin, so every face keeps a defined normal.
constexpr float PLANE_THICKNESS = 1e-5f; ///< metres

bool Positive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

void Require(bool ok, const MeshDesc& desc, const char* what)
{
    if (!ok)
    {
        throw std::out_of_range("[Gl] mesh " + desc.shape + ": " + what);
    }
}

Mat4 Scale(const Vec3& size)
{
    return glm::scale(Mat4(1), size);
}

// `round` is the size its segments are chosen by (see SegmentsForSize).
MeshLayout Round(UnitShape shape, const MeshDesc& desc, const Vec3& round, const Mat4& transform,
                 float stretch = 0)
{
    Require(desc.segments >= 3, desc, "needs at least 3 segments");
    return {shape, SegmentsForSize(desc.segments, round), transform, stretch};
}

// Cylinders, wheels, cones and capsules are round only across their axis (y): their length is no
// diameter, so a thin antenna or a rocket's tube gets the segments of its width.
Vec3 Across(const Vec3& size)
{
    return {size.x, 0, size.z};
}

MeshLayout Capsule(const MeshDesc& desc)
{
    const Vec3& s = desc.size;
    const float radius = 0.5f * std::max(s.x, s.z);
    const float capHeight = std::min(radius, 0.5f * s.y);
    const float halfStraight = std::max(0.0f, 0.5f * s.y - radius);
    // The unit capsule's caps are half spheres of diameter 1: scaled to the caps' height, the straight
    // part between them is that many cap heights long.
    return Round(UnitShape::Capsule, desc, Across(s), Scale({s.x, 2.0f * capHeight, s.z}),
                 halfStraight / (2.0f * capHeight));
}

MeshLayout Torus(const MeshDesc& desc)
{
    const Vec3& s = desc.size;
    // Scaled alike across and up, so the tube stays round and its normals need no correction.
    return Round(UnitShape::Torus, desc, s, Scale({s.x, s.x, s.z}), std::min(s.y / s.x, THICKEST_TUBE));
}

MeshLayout Wheel(const MeshDesc& desc)
{
    // A tyre rolls about x: the cylinder's axis (y) turned onto x.
    const Mat4 turn(Vec4(0, -1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1));
    return Round(UnitShape::Cylinder, desc, Across(desc.size), turn * Scale(desc.size));
}

} // namespace

int SegmentsForSize(int segments, const Vec3& size)
{
    const float diameter = std::max({size.x, size.y, size.z});
    if (std::isfinite(diameter) && diameter > 0.0f)
    {
        const int cap = std::max(FEWEST_SEGMENTS, static_cast<int>(std::ceil(diameter * SEGMENTS_PER_METRE)));
        segments = std::min(segments, cap);
    }
    // Nearest on a doubling scale: the boundaries lie between the counts.
    if (segments <= 8)
    {
        return ROUND_SEGMENTS[0];
    }
    return segments <= 16 ? ROUND_SEGMENTS[1] : ROUND_SEGMENTS[2];
}

MeshLayout LayoutFor(const MeshDesc& desc)
{
    const Vec3& s = desc.size;
    const bool flat = desc.shape == "Plane";
    Require(Positive(s.x) && Positive(s.z) && (flat ? std::isfinite(s.y) : Positive(s.y)), desc,
            "sizes must be finite and greater than 0");
    if (desc.shape == "Box")
    {
        return {UnitShape::Box, 0, Scale(s), 0};
    }
    if (flat)
    {
        // A box of next to no height: its top is the plane, its bottom faces away.
        return {UnitShape::Box, 0, Scale({s.x, PLANE_THICKNESS, s.z}), 0};
    }
    if (desc.shape == "HexagonPrism")
    {
        return {UnitShape::HexagonPrism, 0, Scale(s), 0};
    }
    if (desc.shape == "Sphere")
    {
        return Round(UnitShape::Capsule, desc, s, Scale(s));
    }
    if (desc.shape == "Capsule")
    {
        return Capsule(desc);
    }
    if (desc.shape == "Cylinder")
    {
        return Round(UnitShape::Cylinder, desc, Across(s), Scale(s));
    }
    if (desc.shape == "Cone")
    {
        return Round(UnitShape::Cone, desc, Across(s), Scale(s));
    }
    if (desc.shape == "Wheel")
    {
        return Wheel(desc);
    }
    if (desc.shape == "Torus")
    {
        return Torus(desc);
    }
    throw std::invalid_argument(
        "[Gl] unknown mesh shape \"" + desc.shape +
        "\" (Box, Sphere, Cylinder, Capsule, Cone, HexagonPrism, Wheel, Plane, Torus)");
}

} // namespace Engine
