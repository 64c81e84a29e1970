// What a step leaves behind: contact-begin events from Bullet's manifolds, and bounds and trigger
// poses of the bodies that moved.

#include <algorithm>

#include "engine/physics/detail/WorldState.h"

namespace Engine::detail
{
namespace
{

// The collider behind one side of a manifold point; invalid when the body has no solid collider.
std::uint32_t SideCollider(const WorldState& s, const btCollisionObject* o, int childIndex)
{
    if (KindOf(o) != ObjectKind::Body)
    {
        return SlotOf(o);
    }
    const BodySlot& b = s.bodies[SlotOf(o)];
    if (b.children.empty())
    {
        return NONE;
    }
    // Compound shapes tag each point with the child it came from; a plain shape is child 0.
    const bool tagged = b.compound && childIndex >= 0 && childIndex < static_cast<int>(b.children.size());
    return b.children[tagged ? static_cast<std::size_t>(childIndex) : 0];
}

} // namespace

void WorldState::CollectContacts()
{
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > 0)
            {
                continue;
            }
            const std::uint32_t a = SideCollider(*this, manifold->getBody0(), point.m_index0);
            const std::uint32_t b = SideCollider(*this, manifold->getBody1(), point.m_index1);
            if (a == NONE || b == NONE || !Collides(colliders[a].layer, colliders[b].layer))
            {
                continue;
            }
            contacts.Record(ColliderHandle(a), ColliderHandle(b), point);
        }
    }
    contacts.Finish(contactEvents);
}

void WorldState::BeforeStep()
{
    for (std::uint32_t i = 0; i < bodies.size(); ++i)
    {
        if (bodies[i].alive)
        {
            posesBefore[i] = bodies[i].rigid->getWorldTransform();
        }
    }
}

void WorldState::AfterStep(btScalar dt)
{
    // Only integration moved anything during the step, and only awake dynamic bodies integrate.
    // Refreshing here rather than before the next step also keeps queries between steps exact.
    sleepers.clear();
    for (std::uint32_t i = 0; i < bodies.size(); ++i)
    {
        BodySlot& b = bodies[i];
        if (!b.alive || !b.inWorld || b.type != BodyType::Dynamic)
        {
            continue;
        }
        if (!b.rigid->isActive())
        {
            sleepers.push_back(i);
            continue;
        }
        const Move move{b.rigid->getLinearVelocity() * dt, b.rigid->getAngularVelocity().length() * dt};
        // The solver also pushes a body out of a deep overlap, farther than its velocity says, so the
        // travel that the remembered gaps are judged by counts the larger of that and the real move.
        const Move real = MoveBetween(posesBefore[i], b.rigid->getWorldTransform());
        const Move counted{real.offset.length2() > move.offset.length2() ? real.offset : move.offset,
                           std::max(real.turn, move.turn)};
        b.rigid->travel += TravelOf(counted, b.reach);
        RefreshBounds(*b.rigid, b.bounds, move.offset);
        SyncTriggers(b, counted, move.offset);
    }
}

} // namespace Engine::detail
