/*
 * Derives a body's Bullet shape, filter bits, reach, surface values and mass from its enabled,
 * non-trigger colliders. The body leaves the world, gets its new shape, has mass and flags
 * recomputed from that shape, and only then goes back in.
 */
#include "engine/physics/detail/WorldState.h"

#include <algorithm>

namespace Engine::detail
{

void WorldState::RebuildBody(std::uint32_t index)
{
    BodySlot& b = bodies[index];
    // Out of the world first, so no pair or algorithm still refers to the old shape.
    RemoveBodyObject(index);
    b.children.clear();
    b.group = 0;
    b.mask = 0;
    for (const std::uint32_t c : b.colliders)
    {
        const ColliderSlot& collider = colliders[c];
        if (!collider.isTrigger && collider.enabled)
        {
            b.children.push_back(c);
            // Group and mask are unions over the children: layers 0 and 3 give group 9.
            b.group |= static_cast<int>(1u << collider.layer);
            b.mask |= static_cast<int>(layerRows[collider.layer]);
        }
    }
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &placeholder;
    if (b.children.size() == 1 && colliders[b.children[0]].localIsIdentity)
    {
        // One centred collider: its own shape, skipping the compound's extra dispatch.
        shape = colliders[b.children[0]].shape.get();
    }
    else if (!b.children.empty())
    {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (const std::uint32_t c : b.children)
        {
            compound->addChildShape(colliders[c].local, colliders[c].shape.get());
        }
        shape = compound.get();
    }
    // Limits how far the shape extends from the body's origin: a child 2 away with bound 0.5 gives
    // 2.5.
    b.reach = b.children.empty() ? placeholder.getRadius() : 0.0;
    for (const std::uint32_t c : b.children)
    {
        b.reach = std::max(b.reach, colliders[c].local.getOrigin().length() + colliders[c].test.bound);
    }
    b.rigid->setCollisionShape(shape);
    // The old compound is freed here, once the rigid body no longer points at it.
    b.compound = std::move(compound);
    if (!b.children.empty())
    {
        // These values are set per body, so the first solid collider decides for all; with none,
        // the earlier values stay.
        b.rigid->setFriction(colliders[b.children[0]].friction);
        b.rigid->setRestitution(colliders[b.children[0]].restitution);
    }
    ApplyBodyType(b);
    AddBodyObject(index);
}

void WorldState::ApplyBodyType(BodySlot& b)
{
    btRigidBody& rigid = *b.rigid;
    btVector3 inertia(0, 0, 0);
    if (b.type == BodyType::Dynamic)
    {
        // Reads the shape now set on the body, so the shape must be in place before this call.
        rigid.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
        rigid.setMassProps(b.mass, inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                              btCollisionObject::CF_STATIC_OBJECT));
        // Undoes what the other branch sets; otherwise a body turned dynamic could never fall
        // asleep.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION)
        {
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0);
        }
    }
    else
    {
        // setMassProps(0) marks the body static; a kinematic body must not be.
        rigid.setMassProps(0, inertia);
        rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    // setMassProps changes the local inertia only; the world-space tensor has to be derived from
    // it again.
    rigid.updateInertiaTensor();
}

} // namespace Engine::detail
