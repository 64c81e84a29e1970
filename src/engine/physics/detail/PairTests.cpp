// Narrowphase of broadphase pairs: triggers get our exact overlap test, solid pairs go to Bullet
// unless they are known to be apart. Both remember gaps between steps, so neighbours that stay
// apart cost almost nothing.

#include <algorithm>

#include "engine/physics/detail/PairMemory.h"
#include "engine/physics/detail/WorldState.h"

namespace Engine::detail
{
namespace
{

// Clearance reported for a trigger against a body none of whose colliders it may detect.
constexpr double FAR_AWAY = 1e6;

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

// The one collider behind `other` that a trigger can meet, when there is exactly one.
bool SolePartner(const WorldState& s, std::uint32_t trigger, const btCollisionObject* other,
                 const TestShape*& shape, btTransform& pose)
{
    if (KindOf(other) != ObjectKind::Body)
    {
        shape = &s.colliders[SlotOf(other)].test;
        pose = other->getWorldTransform();
        return true;
    }
    const BodySlot& b = s.bodies[SlotOf(other)];
    if (b.children.size() != 1 || !s.Collides(s.colliders[trigger].layer, s.colliders[b.children[0]].layer))
    {
        return false;
    }
    const ColliderSlot& c = s.colliders[b.children[0]];
    shape = &c.test;
    pose = c.localIsIdentity ? other->getWorldTransform() : other->getWorldTransform() * c.local;
    return true;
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
    if (IsCapsuleAndPolytope(a->getCollisionShape(), b->getCollisionShape()))
    {
        // Our capsule algorithm keeps the pair's gap itself; while that gap surely holds, not
        // even Bullet's dispatch is needed.
        if (pair.m_algorithm && static_cast<CapsulePolytopeAlgorithm&>(*pair.m_algorithm).StillApart(a, b))
        {
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, bullet, info);
        return;
    }
    if (!ClearlyApart(pair))
    {
        btCollisionDispatcher::defaultNearCallback(pair, bullet, info);
    }
}

bool WorldState::ClearlyApart(btBroadphasePair& pair)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const int first = pair.m_pProxy0->m_uniqueId;
    const int second = pair.m_pProxy1->m_uniqueId;
    const double travel = Travel(a) + Travel(b);
    SolidGap& gap =
        solidGaps[(static_cast<unsigned>(first) * 73856093u ^ static_cast<unsigned>(second) * 19349663u) %
                  solidGaps.size()];
    // A gap found earlier still holds while they have moved less than it since: the exact test
    // would find them apart too, so Bullet is skipped on the same steps as before.
    if (gap.first != first || gap.second != second || travel >= gap.stamp)
    {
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
        gap = {first, second, travel + clearance};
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
    return true;
}

double WorldState::TestTrigger(std::uint32_t trigger, const btCollisionObject* other, SeparatingAxis& axis)
{
    const ColliderSlot& t = colliders[trigger];
    const btTransform& pose = t.object->getWorldTransform();
    const ColliderId id = ColliderHandle(trigger);
    if (KindOf(other) == ObjectKind::Body)
    {
        const BodySlot& body = bodies[SlotOf(other)];
        const btTransform& bodyPose = other->getWorldTransform();
        // A plane only stands for a body made of a single collider.
        SeparatingAxis* kept = body.children.size() == 1 ? &axis : nullptr;
        axis.valid = false;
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
            const double childClearance = Clearance(t.test, pose, c.test, childPose, 0.0, kept);
            if (childClearance <= 0.0)
            {
                triggers.Record(id, ColliderHandle(child));
            }
            clearance = std::min(clearance, childClearance);
        }
        return clearance;
    }
    const std::uint32_t index = SlotOf(other);
    const double clearance =
        Clearance(t.test, pose, colliders[index].test, other->getWorldTransform(), 0.0, &axis);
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
    PairMemory& memory = PairMemory::Of(pair, dispatcher);
    Separation& separation = memory.separation;
    HeldOverlap& held = memory.overlap;
    // Neither has moved far enough since the last look to close the gap found then.
    const double travel = Travel(a) + Travel(b);
    if (travel < separation.stamp)
    {
        return;
    }
    // Neither has moved at all since it was found overlapping: a pickup resting on a tile.
    if (travel == held.travel)
    {
        for (int i = 0; i < held.count; ++i)
        {
            triggers.Record(held.records[i].trigger, held.records[i].other);
        }
        return;
    }
    held.travel = -1.0;
    const std::size_t recordedBefore = triggers.Pending();
    const bool aIsTrigger = KindOf(a) == ObjectKind::Trigger;
    const std::uint32_t trigger = SlotOf(aIsTrigger ? a : b);
    const btCollisionObject* other = aIsTrigger ? b : a;
    const TestShape* partner = nullptr;
    btTransform partnerPose;
    if (separation.axis.valid && SolePartner(*this, trigger, other, partner, partnerPose))
    {
        // The plane that separated them last time often still does, and is checked with two dots.
        const double kept =
            AxisClearance(separation.axis, colliders[trigger].test,
                          colliders[trigger].object->getWorldTransform(), *partner, partnerPose, 0.0);
        if (kept > 0.0)
        {
            separation.stamp = travel + kept;
            return;
        }
    }
    double clearance;
    if (KindOf(other) == ObjectKind::Trigger)
    {
        const std::uint32_t ia = SlotOf(a);
        const std::uint32_t ib = SlotOf(b);
        clearance = Clearance(colliders[ia].test, a->getWorldTransform(), colliders[ib].test,
                              b->getWorldTransform(), 0.0, &separation.axis);
        if (clearance <= 0.0)
        {
            triggers.Record(ColliderHandle(ia), ColliderHandle(ib));
            triggers.Record(ColliderHandle(ib), ColliderHandle(ia));
        }
    }
    else
    {
        clearance = TestTrigger(trigger, other, separation.axis);
    }
    separation.stamp = clearance > 0.0 ? travel + clearance : 0.0;
    if (clearance <= 0.0)
    {
        separation.axis.valid = false;
        const std::size_t recorded = triggers.Pending() - recordedBefore;
        if (recorded <= HeldOverlap::MAX_RECORDS)
        {
            held.travel = travel;
            held.count = static_cast<int>(recorded);
            for (std::size_t i = 0; i < recorded; ++i)
            {
                triggers.PendingAt(recordedBefore + i, held.records[i].trigger, held.records[i].other);
            }
        }
    }
}

} // namespace Engine::detail
