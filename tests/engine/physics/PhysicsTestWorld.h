#pragma once
// Small helpers that build scenes in a real PhysicsWorld for the physics tests.

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace PhysicsTest
{

using namespace Engine;

/// The game's physics step, seconds.
inline constexpr float DT = 0.02f;
/// Distance between the centres of neighbouring unit hexagon tiles, metres.
inline const float TILE_PITCH = std::sqrt(3.0f);

/// The rotation that turns a tile 90 degrees about y (corners towards +-z, flat sides towards +-x).
inline glm::quat TileTurn()
{
    return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
}

/// A static collider.
inline ColliderId AddStatic(PhysicsWorld& world, const ShapeDesc& shape, glm::vec3 position, int layer = 0,
                            bool isTrigger = false, glm::quat rotation = glm::quat(1, 0, 0, 0))
{
    ColliderDesc desc;
    desc.shape = shape;
    desc.position = position;
    desc.rotation = rotation;
    desc.layer = layer;
    desc.isTrigger = isTrigger;
    return world.CreateCollider(desc);
}

/// A unit hexagon tile (radius 1, height 0.6) turned like the arena's tiles.
inline ColliderId AddTile(PhysicsWorld& world, glm::vec3 centre, int layer = 0)
{
    return AddStatic(world, HexagonPrism(1.0f, 0.6f), centre, layer, false, TileTurn());
}

/// A collider attached to a body.
inline ColliderId Attach(PhysicsWorld& world, BodyId body, const ShapeDesc& shape, bool isTrigger = false,
                         int layer = 0)
{
    ColliderDesc desc;
    desc.shape = shape;
    desc.body = body;
    desc.isTrigger = isTrigger;
    desc.layer = layer;
    return world.CreateCollider(desc);
}

/// A body at a position, optionally without gravity.
inline BodyId AddBody(PhysicsWorld& world, glm::vec3 position, BodyType type = BodyType::Dynamic,
                      float mass = 1.0f, bool useGravity = true)
{
    BodyDesc desc;
    desc.type = type;
    desc.mass = mass;
    desc.position = position;
    desc.useGravity = useGravity;
    return world.CreateBody(desc);
}

/// Steps the world n times.
inline void StepN(PhysicsWorld& world, int n)
{
    for (int i = 0; i < n; ++i)
    {
        world.Step(DT);
    }
}

/// Trigger events gathered over several steps.
struct TriggerLog
{
    std::vector<TriggerEvent> events;

    /// Steps once and keeps the step's trigger events.
    void Step(PhysicsWorld& world)
    {
        world.Step(DT);
        events.insert(events.end(), world.Triggers().begin(), world.Triggers().end());
    }
    /// Enters (or exits) of one trigger.
    int Count(ColliderId trigger, bool enter) const
    {
        int n = 0;
        for (const TriggerEvent& e : events)
        {
            n += (e.trigger == trigger && e.enter == enter) ? 1 : 0;
        }
        return n;
    }
};

} // namespace PhysicsTest
