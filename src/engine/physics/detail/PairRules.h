#pragma once
// The two hooks that shape Bullet's pair handling: which broadphase pairs exist at all, and how a
// pair is handled in the narrowphase (triggers get our exact test instead of Bullet's manifolds).

#include <btBulletDynamicsCommon.h>

namespace Engine::detail
{

class WorldState;

/// Admits a new broadphase pair when the layers collide both ways, the two objects belong to
/// different bodies, and either one is a trigger or one is a dynamic body.
class PairFilter : public btOverlapFilterCallback
{
public:
    /// Bullet's question for each new pair; runs inside the step (and when objects are added).
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// Bullet's dispatcher, except that pairs with a trigger never reach Bullet's narrowphase: they are
/// tested exactly by the world state and recorded for the step's trigger events.
class Dispatcher : public btCollisionDispatcher
{
public:
    /// A dispatcher reporting trigger pairs to `state`.
    Dispatcher(btCollisionConfiguration* configuration, WorldState& state);
    /// The world state that receives trigger pairs.
    WorldState& State() const { return state; }
    /// Memory for a collision algorithm of `size` bytes: from Bullet's pool when it fits an element
    /// (Bullet's own only asserts that in debug builds), else from the heap; Bullet's
    /// freeCollisionAlgorithm tells the two apart.
    void* allocateCollisionAlgorithm(int size) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    WorldState& state;
};

} // namespace Engine::detail
