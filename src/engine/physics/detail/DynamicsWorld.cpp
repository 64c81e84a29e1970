/*
 * Groups dynamic bodies into simulation islands. Each gets a dense number, contacts and
 * constraints join those numbers in a union-find, and each body is then tagged with its set's
 * root.
 */
#include "engine/physics/detail/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace Engine::detail
{

void DynamicsWorld::calculateSimulationIslands()
{
    // The same steps as Bullet's, over the non-static bodies instead of every collision object.
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    int index = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject())
        {
            // Only dynamic bodies take a number: dynamic, kinematic, dynamic gives 0, none, 1. The
            // union-find is sized to that count.
            body->setIslandTag(index++);
        }
        body->setCompanionId(-1);
        body->setHitFraction(1);
    }
    islands.initUnionFind(index);
    islands.findUnions(getDispatcher(), this);
    btUnionFind& unions = islands.getUnionFind();
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    {
        const btCollisionObject* a = m_predictiveManifolds[i]->getBody0();
        const btCollisionObject* b = m_predictiveManifolds[i]->getBody1();
        if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands())
        {
            unions.unite(a->getIslandTag(), b->getIslandTag());
        }
    }
    for (int i = 0; i < m_constraints.size(); ++i)
    {
        const btTypedConstraint* constraint = m_constraints[i];
        const btRigidBody& a = constraint->getRigidBodyA();
        const btRigidBody& b = constraint->getRigidBodyB();
        // A static or kinematic body has no element of its own, and joining through it would merge
        // unrelated groups that merely share it.
        if (constraint->isEnabled() && !a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject())
        {
            unions.unite(a.getIslandTag(), b.getIslandTag());
        }
    }
    index = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject())
        {
            // This loop must visit the same bodies in the same order as the first, so that index
            // names each body's own element again. The next write replaces the set size, so no
            // unite may follow.
            body->setIslandTag(unions.find(index));
            // Islands name their bodies by place in the collision object array.
            unions.getElement(index).m_sz = body->getWorldArrayIndex();
            body->setCompanionId(-1);
            ++index;
        }
        else
        {
            body->setIslandTag(-1);
            body->setCompanionId(-2);
        }
    }
}

} // namespace Engine::detail
