#include "engine/physics/detail/PairRules.h"

#include <cstddef>

#include <LinearMath/btPoolAllocator.h>

#include "engine/physics/detail/WorldState.h"

namespace Engine::detail
{
namespace
{

bool IsDynamicBody(const btCollisionObject* o)
{
    return KindOf(o) == ObjectKind::Body && !o->isStaticOrKinematicObject();
}

} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
    {
        return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (OwnerOf(a) >= 0 && OwnerOf(a) == OwnerOf(b))
    {
        return false;
    }
    if (KindOf(a) == ObjectKind::Trigger || KindOf(b) == ObjectKind::Trigger)
    {
        return true;
    }
    // Static and kinematic objects never push each other, so such pairs would be pure cost; the
    // tiles of the arena touch their neighbours, and this keeps those thousands of pairs out.
    return IsDynamicBody(a) || IsDynamicBody(b);
}

Dispatcher::Dispatcher(btCollisionConfiguration* configuration, WorldState& state)
    : btCollisionDispatcher(configuration), state(state)
{
    setNearCallback(&Dispatcher::NearCallback);
}

void* Dispatcher::allocateCollisionAlgorithm(int size)
{
    if (size > m_collisionAlgorithmPoolAllocator->getElementSize())
    {
        return btAlignedAlloc(static_cast<std::size_t>(size), 16);
    }
    return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    WorldState& state = static_cast<Dispatcher&>(dispatcher).State();
    if (KindOf(a) == ObjectKind::Trigger || KindOf(b) == ObjectKind::Trigger)
    {
        // Bullet would build GJK/EPA contact manifolds for every trigger pair just to learn
        // whether the shapes overlap; the exact test answers that alone, at a fraction of the cost.
        state.TestTriggerPair(pair);
        return;
    }
    // Broadphase pairs are mostly neighbours whose bounds meet but whose shapes do not; those
    // are ruled out once, then skipped until they have moved enough to touch.
    state.DispatchSolidPair(pair, dispatcher, info);
}

} // namespace Engine::detail
