#pragma once
// Bullet's discrete dynamics world, minus two per-step passes over every collision object: the
// world state keeps every object's broadphase bounds current itself (growing them beyond the
// shape so that most steps need no broadphase work at all), and kinematic bodies are looked for
// among the non-static bodies only.

#include <btBulletDynamicsCommon.h>

namespace Engine::detail
{

/// btDiscreteDynamicsWorld whose bounds are maintained by WorldState::RefreshBounds.
class DynamicsWorld : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// Called by Bullet at the start of collision detection; bounds are already current (objects
    /// are refreshed when code moves them and after each step's integration).
    void updateAabbs() override {}

    /// Called by Bullet after collision detection to group touching bodies into islands. Bullet's
    /// own walks every collision object twice, though only dynamic bodies take part; static
    /// objects keep island tag -1 from their creation, and our kinematic bodies are reset here.
    void calculateSimulationIslands() override;

    /// Called by Bullet at the start of a step. Bullet's own walks every collision object, static
    /// tiles included, to find the few kinematic bodies; they are all among the non-static bodies.
    void saveKinematicState(btScalar timeStep) override
    {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING)
            {
                body->saveKinematicState(timeStep);
            }
        }
    }
};

} // namespace Engine::detail
