#pragma once
// Conversions between glm and Bullet values. Both use the same quaternion formula, so the numbers
// carry over unchanged; only glm's (w, x, y, z) constructor order differs from Bullet's (x, y, z, w).

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::detail
{

/// A glm vector as a Bullet vector.
inline btVector3 ToBt(const glm::vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
/// A glm quaternion as a Bullet quaternion.
inline btQuaternion ToBt(const glm::quat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
/// A Bullet vector as a glm vector.
inline glm::vec3 ToGlm(const btVector3& v)
{
    return glm::vec3(v.x(), v.y(), v.z());
}
/// A Bullet quaternion as a glm quaternion.
inline glm::quat ToGlm(const btQuaternion& q)
{
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
/// A Bullet transform from a position and a rotation (normalised here).
inline btTransform MakeTransform(const glm::vec3& position, const glm::quat& rotation)
{
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

} // namespace Engine::detail
