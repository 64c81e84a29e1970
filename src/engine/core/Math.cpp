/*
 * Scalar, vector and quaternion helpers that give a defined result where the plain formula would
 * divide by zero or leave a function's domain. Many build on SafeNormalize, Clamp01 and Repeat360,
 * so a change to the zero-length or range rules there reaches their callers too. They keep no
 * state.
 */
#include "engine/core/Math.h"

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::Math
{

float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value)
{
    if (a == b)
    {
        return 0.0f;
    }
    // Also works for a falling range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat360(float degrees)
{
    float r = std::fmod(degrees, 360.0f);
    if (r < 0)
    {
        r += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

float DeltaAngle(float current, float target)
{
    // Wrapping first leaves one case to fold: from 10 to 350 is 340, which becomes -20, while from
    // 350 to 10 wraps -340 to 20. Exactly 180 stays positive.
    float delta = Repeat360(target - current);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return delta;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t)
{
    return a + (b - a) * Clamp01(t);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance)
{
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance < EPSILON)
    {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vec3 Project(const Vec3& v, const Vec3& onNormal)
{
    const float sq = glm::dot(onNormal, onNormal);
    if (sq < EPSILON * EPSILON)
    {
        return Vec3(0);
    }
    // Dividing by the squared length spares normalising onNormal: v = (3, 4, 0) on (0, 2, 0) gives
    // a factor of 8 / 4 = 2 and the result (0, 4, 0).
    return onNormal * (glm::dot(v, onNormal) / sq);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal)
{
    return v - Project(v, planeNormal);
}

Vec3 SafeNormalize(const Vec3& v)
{
    const float length = glm::length(v);
    return length < EPSILON ? Vec3(0) : v / length;
}

Quat AngleAxis(float degrees, const Vec3& axis)
{
    const Vec3 unit = SafeNormalize(axis);
    if (unit == Vec3(0))
    {
        return Identity();
    }
    return glm::angleAxis(degrees * DEG_TO_RAD, unit);
}

Quat Euler(const Vec3& degrees)
{
    // The rightmost factor turns first, which gives the z, x, y order; EulerAngles extracts in the
    // matching YXZ order, so change both together.
    return AngleAxis(degrees.y, UP) * AngleAxis(degrees.x, RIGHT) * AngleAxis(degrees.z, FORWARD);
}

Vec3 EulerAngles(const Quat& rotation)
{
    float y = 0;
    float x = 0;
    float z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {Repeat360(x * RAD_TO_DEG), Repeat360(y * RAD_TO_DEG), Repeat360(z * RAD_TO_DEG)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    const Vec3 f = SafeNormalize(forward);
    if (f == Vec3(0))
    {
        return Identity();
    }
    Vec3 u = SafeNormalize(up);
    // The cross product of f and u vanishes when they are parallel or opposite, and no sideways
    // axis could then be derived.
    if (u == Vec3(0) || glm::length(glm::cross(f, u)) < 1e-5f)
    {
        // Forward is parallel to up: any up at right angles serves.
        u = std::abs(f.y) < 0.9f ? UP : FORWARD;
        if (glm::length(glm::cross(f, u)) < 1e-5f)
        {
            u = RIGHT;
        }
    }
    return glm::normalize(glm::quatLookAtLH(f, u));
}

Quat Slerp(const Quat& a, const Quat& b, float t)
{
    t = Clamp01(t);
    Quat end = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0)
    {
        // A quaternion and its negative are the same rotation; flipping the end when the dot
        // product is negative takes the shorter arc.
        end = -b;
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations make sin(angle) approach 0, so blend linearly instead of dividing by
    // it.
    if (cosTheta > 1.0f - 1e-6f)
    {
        return glm::normalize(Quat(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t,
                                   a.z + (end.z - a.z) * t));
    }
    const float angle = std::acos(cosTheta);
    const float s = std::sin(angle);
    // For rotations 90 degrees apart, angle is 45 degrees, and t = 0.5 gives both weights about
    // 0.54.
    const float wa = std::sin((1 - t) * angle) / s;
    const float wb = std::sin(t * angle) / s;
    return glm::normalize(
        Quat(a.w * wa + end.w * wb, a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb));
}

Quat Lerp(const Quat& a, const Quat& b, float t)
{
    t = Clamp01(t);
    const Quat end = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t,
                               a.z + (end.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b)
{
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the turn, hence the factor 2. The cutoff makes turns
    // below about 0.16 degrees read as 0, so RotateTowards snaps to its target there.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * RAD_TO_DEG;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees)
{
    const float angle = Angle(from, to);
    if (angle < 1e-4f)
    {
        return to;
    }
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat FromToRotation(const Vec3& from, const Vec3& to)
{
    const Vec3 a = SafeNormalize(from);
    const Vec3 b = SafeNormalize(to);
    if (a == Vec3(0) || b == Vec3(0))
    {
        return Identity();
    }
    return glm::normalize(glm::rotation(a, b));
}

float Angle(const Vec3& from, const Vec3& to)
{
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f)
    {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * RAD_TO_DEG;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis)
{
    const float unsignedAngle = Angle(from, to);
    // With the standard cross product, a positive turn about the axis (for example y: forward to
    // right) gives a cross product along the axis.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale)
{
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns equals multiplying by the scale matrix on the right, so scale acts
    // before rotation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

} // namespace Engine::Math
