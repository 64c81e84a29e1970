#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, for telling which
// bounding spheres the frame can show.

#include "engine/core/Math.h"

#include <array>

namespace Engine
{

class Frustum
{
public:
    /// Everything passes until planes are set.
    Frustum() = default;
    /// The view volume of an OpenGL view-projection (clip z from -w to w).
    explicit Frustum(const Mat4& viewProjection);

    /// False only when the sphere (world centre and radius, metres) lies wholly outside one plane.
    bool MayShow(const Vec3& centre, float radius) const;

private:
    /// Unit inward normal (xyz) and offset (w): a point p is inside when dot(xyz, p) + w >= 0.
    std::array<Vec4, 6> planes{};
    bool set = false;
};

} // namespace Engine
