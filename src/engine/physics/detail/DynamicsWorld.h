#pragma once
// Bullet's discrete dynamics world, minus its per-step bounds pass: the world state keeps every
// object's broadphase bounds current itself, growing them beyond the shape so that most steps
// need no broadphase work at all.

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
};

} // namespace Engine::detail
