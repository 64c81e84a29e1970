#include "engine/physics/PhysicsWorld.h"

#include <stdexcept>

#include "engine/physics/BulletMemory.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldState.h"

namespace Engine
{

using detail::ToBt;

PhysicsWorld::PhysicsWorld(glm::vec3 gravity)
{
    detail::RequireFinite(gravity, "gravity");
    UseBulletPool();
    state = std::make_unique<detail::WorldState>(ToBt(gravity));
}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const
{
    return detail::ToGlm(state->gravity);
}

void PhysicsWorld::SetGravity(glm::vec3 gravity)
{
    detail::RequireFinite(gravity, "gravity");
    state->gravity = ToBt(gravity);
    state->world.setGravity(state->gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    detail::RequireLayer(a);
    detail::RequireLayer(b);
    if (LayerCollides(a, b) == collide)
    {
        return;
    }
    auto& rows = state->layerRows;
    rows[a] = collide ? (rows[a] | (1u << b)) : (rows[a] & ~(1u << b));
    rows[b] = collide ? (rows[b] | (1u << a)) : (rows[b] & ~(1u << a));
    // Bullet filters a pair only when it is created: objects on the two layers go out and back in
    // so that existing pairs are dropped and new ones are judged by the new matrix.
    for (std::uint32_t i = 0; i < state->colliders.size(); ++i)
    {
        const detail::ColliderSlot& c = state->colliders[i];
        if (c.inWorld && (c.layer == a || c.layer == b))
        {
            state->RemoveColliderObject(i);
            state->RefreshColliderObject(i);
        }
    }
    const int bits = static_cast<int>((1u << a) | (1u << b));
    for (std::uint32_t i = 0; i < state->bodies.size(); ++i)
    {
        if (state->bodies[i].alive && (state->bodies[i].group & bits) != 0)
        {
            state->RebuildBody(i);
        }
    }
}

bool PhysicsWorld::LayerCollides(int a, int b) const
{
    detail::RequireLayer(a);
    detail::RequireLayer(b);
    return state->Collides(a, b);
}

void PhysicsWorld::Step(float dt)
{
    // Bullet silently skips steps shorter than its epsilon, which would end every trigger overlap.
    if (!std::isfinite(dt) || dt < 1e-6f)
    {
        throw std::out_of_range("[Physics] step length must be at least 1e-6 s");
    }
    // The contact tracker replaces the last step's contact events itself, reusing their memory.
    state->triggerEvents.clear();
    state->BeforeStep();
    state->world.stepSimulation(dt, 0, dt);
    state->CollectContacts();
    state->triggers.Finish(state->triggerEvents);
    state->AfterStep(dt);
}

const std::vector<ContactEvent>& PhysicsWorld::Contacts() const
{
    return state->contactEvents;
}

const std::vector<TriggerEvent>& PhysicsWorld::Triggers() const
{
    return state->triggerEvents;
}

} // namespace Engine
