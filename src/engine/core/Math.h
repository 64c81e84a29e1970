#pragma once
// Gameplay maths on glm. Space: x right, y up, z forward; angles in degrees; a positive turn about y
// is clockwise seen from above. Euler angles (x, y, z) compose z first, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Math
{

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;
inline constexpr float EPSILON = 1e-6f;

inline const Vec3 RIGHT{1, 0, 0};
inline const Vec3 UP{0, 1, 0};
inline const Vec3 FORWARD{0, 0, 1};

/// The identity rotation.
inline Quat Identity()
{
    return Quat(1, 0, 0, 0);
}

/// Clamps t to 0..1.
float Clamp01(float t);
/// Linear interpolation with t clamped to 0..1.
float Lerp(float a, float b, float t);
/// Linear interpolation with t unclamped.
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to 0..1 (0 when a == b).
float InverseLerp(float a, float b, float value);
/// Moves current towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
/// Wraps degrees into 0..360.
float Repeat360(float degrees);

/// Componentwise vector lerp with t clamped to 0..1.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
/// Moves a point towards a target by at most maxDistance.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
/// The vector's component along the given (not necessarily unit) direction, as a vector.
Vec3 Project(const Vec3& v, const Vec3& onNormal);
/// The vector with its component along the plane normal removed.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
/// Unit vector, or zero for a (near) zero vector.
Vec3 SafeNormalize(const Vec3& v);

/// Rotation by degrees about an axis (the axis need not be unit).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation from Euler angles in degrees: z first, then x, then y.
Quat Euler(const Vec3& degrees);
/// Euler angles of a rotation in degrees, each in 0..360 (inverse of Euler).
Vec3 EulerAngles(const Quat& rotation);
/// Rotation whose forward (z) looks along forward and whose up is as close to up as possible.
/// Identity for a zero forward; when forward is parallel to up, another up is chosen.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Spherical interpolation along the short path, t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Normalised linear interpolation along the short path, t clamped to 0..1.
Quat Lerp(const Quat& a, const Quat& b, float t);
/// Rotates from towards to by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle between two rotations in degrees (0..180).
float Angle(const Quat& a, const Quat& b);
/// The rotation that turns direction from onto direction to.
Quat FromToRotation(const Vec3& from, const Vec3& to);

/// Unsigned angle between two vectors in degrees (0..180); 0 for a zero vector.
float Angle(const Vec3& from, const Vec3& to);
/// Angle from one vector to another in degrees (-180..180): positive when turning from `from` to
/// `to` is a positive turn about the axis (about y: clockwise seen from above).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

/// Translation, rotation and scale as a matrix (scale applied first).
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

} // namespace Math
} // namespace Engine
