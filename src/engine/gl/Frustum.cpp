#include "engine/gl/Frustum.h"

#include <glm/gtc/matrix_access.hpp>

namespace Engine
{

Frustum::Frustum(const Mat4& viewProjection) : set(true)
{
    // A clip-space point is inside when -w <= x, y, z <= w: each bound is a row sum of the matrix.
    const Vec4 x = glm::row(viewProjection, 0);
    const Vec4 y = glm::row(viewProjection, 1);
    const Vec4 z = glm::row(viewProjection, 2);
    const Vec4 w = glm::row(viewProjection, 3);
    planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (Vec4& plane : planes)
    {
        const float length = glm::length(Vec3(plane));
        plane = length > 0.0f ? plane / length : Vec4(0, 0, 0, 1);
    }
}

bool Frustum::MayShow(const Vec3& centre, float radius) const
{
    if (!set)
    {
        return true;
    }
    for (const Vec4& plane : planes)
    {
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius)
        {
            return false;
        }
    }
    return true;
}

} // namespace Engine
