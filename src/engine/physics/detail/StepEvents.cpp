#include "engine/physics/detail/WorldState.h"

#include <algorithm>

#include "engine/physics/detail/PairStamp.h"

namespace Engine::detail
{
namespace
{

// Clearance reported for a trigger against a body none of whose colliders it may detect.
constexpr double FAR_AWAY = 1e6;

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

bool IsPolytope(int type)
{
    return type == BOX_SHAPE_PROXYTYPE || type == CONVEX_HULL_SHAPE_PROXYTYPE;
}

// The pairs that CapsulePolytopeAlgorithm serves.
bool IsCapsuleAndPolytope(const btCollisionShape* a, const btCollisionShape* b)
{
    const int ta = a->getShapeType();
    const int tb = b->getShapeType();
    return (ta == CAPSULE_SHAPE_PROXYTYPE && IsPolytope(tb)) ||
           (tb == CAPSULE_SHAPE_PROXYTYPE && IsPolytope(ta));
}

// The one shape and pose of a static collider or of a body made of one collider.
bool SoleShape(const WorldState& s, const btCollisionObject* o, const TestShape*& shape, btTransform& pose)
{
    if (KindOf(o) == ObjectKind::StaticSolid)
    {
        shape = &s.colliders[SlotOf(o)].test;
        pose = o->getWorldTransform();
        return true;
    }
    const BodySlot& b = s.bodies[SlotOf(o)];
    if (b.children.size() != 1)
    {
        return false;
    }
    const ColliderSlot& c = s.colliders[b.children[0]];
    shape = &c.test;
    pose = c.localIsIdentity ? o->getWorldTransform() : o->getWorldTransform() * c.local;
    return true;
}

} // namespace

void WorldState::DispatchSolidPair(btBroadphasePair& pair, btCollisionDispatcher& bullet,
                                   const btDispatcherInfo& info)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Neither has moved far enough since the last look to close the gap found then.
    const double travel = Travel(a) + Travel(b);
    if (travel < PairStamp(pair))
    {
        return;
    }
    if (IsCapsuleAndPolytope(a->getCollisionShape(), b->getCollisionShape()))
    {
        // Our capsule algorithm measures the gap itself on the way, so ask it rather than test twice.
        btCollisionDispatcher::defaultNearCallback(pair, bullet, info);
        if (pair.m_algorithm)
        {
            auto& capsule = static_cast<CapsulePolytopeAlgorithm&>(*pair.m_algorithm);
            const double clearance = capsule.TakeClearance();
            if (clearance > 0.0 && capsule.HoldsNoPoints())
            {
                SetPairStamp(pair, travel + clearance);
            }
        }
        return;
    }
    if (!ClearlyApart(pair, travel))
    {
        btCollisionDispatcher::defaultNearCallback(pair, bullet, info);
    }
}

bool WorldState::ClearlyApart(btBroadphasePair& pair, double travel)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const TestShape* shapeA;
    const TestShape* shapeB;
    btTransform poseA, poseB;
    if (!SoleShape(*this, a, shapeA, poseA) || !SoleShape(*this, b, shapeB, poseB))
    {
        return false;
    }
    const double clearance =
        Clearance(*shapeA, poseA, *shapeB, poseB, std::max(shapeA->contactReach, shapeB->contactReach));
    if (clearance <= 0.0)
    {
        return false;
    }
    // Points left from an earlier touch are dropped by Bullet's own pass, so let it run once more.
    if (pair.m_algorithm)
    {
        manifoldScratch.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifoldScratch);
        for (int i = 0; i < manifoldScratch.size(); ++i)
        {
            if (manifoldScratch[i]->getNumContacts() > 0)
            {
                return false;
            }
        }
    }
    SetPairStamp(pair, travel + clearance);
    return true;
}

double WorldState::TestTrigger(std::uint32_t trigger, const btCollisionObject* other)
{
    const ColliderSlot& t = colliders[trigger];
    const btTransform& pose = t.object->getWorldTransform();
    const ColliderId id = ColliderHandle(trigger);
    if (KindOf(other) == ObjectKind::Body)
    {
        const BodySlot& body = bodies[SlotOf(other)];
        const btTransform& bodyPose = other->getWorldTransform();
        double clearance = FAR_AWAY;
        for (const std::uint32_t child : body.children)
        {
            const ColliderSlot& c = colliders[child];
            // The broadphase only saw the body's union of layers; each child answers for its own.
            if (!Collides(t.layer, c.layer))
            {
                continue;
            }
            const btTransform childPose = c.localIsIdentity ? bodyPose : bodyPose * c.local;
            const double childClearance = Clearance(t.test, pose, c.test, childPose, 0.0);
            if (childClearance <= 0.0)
            {
                triggers.Record(id, ColliderHandle(child));
            }
            clearance = std::min(clearance, childClearance);
        }
        return clearance;
    }
    const std::uint32_t index = SlotOf(other);
    const double clearance = Clearance(t.test, pose, colliders[index].test, other->getWorldTransform(), 0.0);
    if (clearance <= 0.0)
    {
        triggers.Record(id, ColliderHandle(index));
    }
    return clearance;
}

void WorldState::TestTriggerPair(btBroadphasePair& pair)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Neither has moved far enough since the last test to close the gap found then.
    const double travel = Travel(a) + Travel(b);
    if (travel < PairStamp(pair))
    {
        return;
    }
    const bool aIsTrigger = KindOf(a) == ObjectKind::Trigger;
    const bool bIsTrigger = KindOf(b) == ObjectKind::Trigger;
    double clearance;
    if (aIsTrigger && bIsTrigger)
    {
        const std::uint32_t ia = SlotOf(a);
        const std::uint32_t ib = SlotOf(b);
        clearance = Clearance(colliders[ia].test, a->getWorldTransform(), colliders[ib].test,
                              b->getWorldTransform(), 0.0);
        if (clearance <= 0.0)
        {
            triggers.Record(ColliderHandle(ia), ColliderHandle(ib));
            triggers.Record(ColliderHandle(ib), ColliderHandle(ia));
        }
    }
    else
    {
        clearance = aIsTrigger ? TestTrigger(SlotOf(a), b) : TestTrigger(SlotOf(b), a);
    }
    SetPairStamp(pair, clearance > 0.0 ? travel + clearance : 0.0);
}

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
        b.travel += TravelOf(move, b.reach);
        RefreshBounds(*b.rigid, b.bounds, move.offset);
        SyncTriggers(b, move, move.offset);
    }
}

} // namespace Engine::detail
