#pragma once
// Plain records of the physics world: handles, creation records, events and query results.
// Space: x right, y up, z forward; metres, seconds, kilograms. No Bullet types appear here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

/// Number of collision layers; a layer is 0 .. PHYSICS_LAYER_COUNT - 1.
inline constexpr int PHYSICS_LAYER_COUNT = 32;
/// A layer mask that selects every layer.
inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

/// Handle of a collider: a slot index plus the slot's generation, so a handle to a destroyed
/// collider never names its successor. The default value names nothing.
struct ColliderId
{
    std::uint32_t index = 0;      ///< slot in the world
    std::uint32_t generation = 0; ///< 0 never names a live collider

    /// True unless this is the default "no collider" handle (it may still be stale).
    bool IsValid() const { return generation != 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

/// Handle of a rigid body, built like ColliderId.
struct BodyId
{
    std::uint32_t index = 0;      ///< slot in the world
    std::uint32_t generation = 0; ///< 0 never names a live body

    /// True unless this is the default "no body" handle (it may still be stale).
    bool IsValid() const { return generation != 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

/// A position and rotation in the world.
struct Pose
{
    glm::vec3 position{0.0f};                   ///< metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< unit quaternion
};

/// The kinds of collider shape.
enum class ShapeType
{
    Capsule,
    Box,
    Sphere,
    ConvexHull
};

/// Geometry of one collider in its own frame. Faces sit exactly where described; edges and
/// corners of boxes and hulls are rounded by Bullet's collision margin (at most 0.04 m).
struct ShapeDesc
{
    ShapeType type = ShapeType::Sphere; ///< which of the fields below apply
    float radius = 0.5f;                ///< metres; sphere and capsule
    float height = 2.0f;                ///< metres; capsule total height including both caps
    int axis = 1;                       ///< capsule axis: 0 = x, 1 = y, 2 = z
    glm::vec3 halfExtents{0.5f};        ///< metres; box half size on each axis
    std::vector<glm::vec3> points;      ///< metres; convex hull corners (at least 4, not coplanar)

    /// A sphere of the given radius (metres).
    static ShapeDesc Sphere(float radius);
    /// A capsule of the given radius and total height (metres) along axis 0, 1 or 2.
    static ShapeDesc Capsule(float radius, float height, int axis = 1);
    /// A box with the given half extents (metres).
    static ShapeDesc Box(glm::vec3 halfExtents);
    /// A convex hull around the given corners (metres).
    static ShapeDesc ConvexHull(std::vector<glm::vec3> points);
};

/// A hexagonal prism centred on the origin: 6 corners at `radius` (metres) from the y axis, the
/// first on +x, flat top and bottom at +-height/2 (metres).
ShapeDesc HexagonPrism(float radius, float height);

/// How a body moves.
enum class BodyType
{
    Dynamic,  ///< moved by forces, gravity and contacts
    Kinematic ///< moved by code only; pushes dynamic bodies, is never pushed
};

/// Creation record of a rigid body; the world copies it.
struct BodyDesc
{
    BodyType type = BodyType::Dynamic;          ///< dynamic or kinematic
    float mass = 1.0f;                          ///< kilograms, > 0 (used while dynamic)
    glm::vec3 position{0.0f};                   ///< metres, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< world rotation
    float linearDamping = 0.0f;                 ///< 0..1, fraction of velocity lost per second
    float angularDamping = 0.0f;                ///< 0..1, fraction of spin lost per second
    glm::bvec3 freezeRotation{false};           ///< no turning about these world axes
    bool useGravity = true;                     ///< false: the world's gravity does not act
    std::uint64_t userData = 0;                 ///< caller's value, returned by BodyUserData
};

/// Creation record of a collider; the world copies it.
struct ColliderDesc
{
    ShapeDesc shape;                                 ///< geometry in the collider's frame
    glm::vec3 localPosition{0.0f};                   ///< metres, pose relative to the body
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< rotation relative to the body
    bool isTrigger = false;                          ///< true: detects overlaps, never pushes
    int layer = 0;                                   ///< 0 .. PHYSICS_LAYER_COUNT - 1
    BodyId body;                                     ///< owner; invalid: a static collider
    glm::vec3 position{0.0f};                        ///< metres, world pose of a static collider
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};      ///< world rotation of a static collider
    float friction = 0.5f;                           ///< >= 0; contacts use the product of both
    float restitution = 0.0f;                        ///< 0..1; contacts use the product of both
    std::uint64_t userData = 0;                      ///< caller's value, returned by ColliderUserData
};

/// How AddForce interprets its vector.
enum class ForceMode
{
    Force,         ///< newtons, acts during the next step only
    Impulse,       ///< newton-seconds, changes momentum at once
    Acceleration,  ///< metres per second squared, acts during the next step only, ignores mass
    VelocityChange ///< metres per second, changes velocity at once, ignores mass
};

/// One point of a contact, as the receiving collider sees it.
struct ContactPoint
{
    glm::vec3 point;  ///< metres, world; midway between the two surfaces
    glm::vec3 normal; ///< unit, world; points from the other collider towards the receiver
    float separation; ///< metres; negative when the shapes interpenetrate
};

/// Two solid colliders began touching; raised once for each side.
struct ContactEvent
{
    ColliderId self;                  ///< the receiving collider
    ColliderId other;                 ///< the collider it touches
    std::vector<ContactPoint> points; ///< the touching points, at least one
};

/// A trigger began or stopped overlapping another collider (solid or trigger).
struct TriggerEvent
{
    ColliderId trigger; ///< the trigger the event is for
    ColliderId other;   ///< the collider it overlaps or left; may be dead by now
    bool enter;         ///< true: overlap began; false: overlap ended
};

/// The nearest hit of a ray.
struct RayHit
{
    ColliderId collider; ///< what was hit
    glm::vec3 point;     ///< metres, world
    glm::vec3 normal;    ///< unit, world surface normal at the hit
    float distance;      ///< metres from the ray's origin
};

} // namespace Engine

/// Hashes of the handles, so they can key unordered containers.
template <> struct std::hash<Engine::ColliderId>
{
    std::size_t operator()(const Engine::ColliderId& id) const noexcept
    {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};

/// Hashes of the handles, so they can key unordered containers.
template <> struct std::hash<Engine::BodyId>
{
    std::size_t operator()(const Engine::BodyId& id) const noexcept
    {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
