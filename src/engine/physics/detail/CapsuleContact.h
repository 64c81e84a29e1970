#pragma once
// Contact points between a capsule and a box or convex hull. The common case in a car game, a
// capsule lying on or against one face, is solved exactly from the face planes; an edge or corner
// nearest is solved from the exact nearest points of the two cores. Only when the capsule's axis
// has sunk into the polytope does Bullet's own convex algorithm (with its penetration solver) fill
// the same manifold instead. Far pairs keep the plane that separated them and are re-checked
// against it cheaply.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include "engine/physics/detail/PairMemory.h"
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace Engine::detail
{

class WorldState;
struct Frame;

/// The collision algorithm for one capsule / polytope pair; Bullet creates and destroys it.
class CapsulePolytopeAlgorithm : public btActivatingCollisionAlgorithm
{
public:
    /// Creates the algorithm for one pair; shapes are looked up in `state` by their user index.
    CapsulePolytopeAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                             const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                             const WorldState& state, btConvexPenetrationDepthSolver* penetration);
    ~CapsulePolytopeAlgorithm() override;

    /// Bullet's narrowphase call for the pair, inside the step.
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    /// Continuous collision is not used.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return 1;
    }
    /// The manifold this algorithm owns, if any.
    void getAllContactManifolds(btManifoldArray& manifolds) override;
    /// True when the two top-level objects (a capsule and a polytope, as Bullet paired them) are
    /// known to be still out of contact reach and hold no contact point, so the narrowphase can
    /// be skipped; after false, the next processCollision does not check again.
    bool StillApart(const btCollisionObject* a, const btCollisionObject* b);

    /// Registered with the dispatcher for capsule against box and convex hull, both orders.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc
    {
        /// A factory for pairs in `state`'s world.
        explicit CreateFunc(const WorldState& state) : state(state) {}
        /// Bullet's call when a new pair needs an algorithm.
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

        const WorldState& state;                    ///< where test shapes are looked up
        btGjkEpaPenetrationDepthSolver penetration; ///< for Bullet's algorithm on the hard cases
    };

private:
    bool FaceContacts(const btCollisionObjectWrapper* capsule, const btCollisionObjectWrapper* polytope,
                      bool capsuleFirst, btManifoldResult& result);
    bool EdgeContact(const TestShape& round, const TestShape& solid, const Frame& polytopePose,
                     const glm::dvec3 axis[2], double threshold, const btCollisionObjectWrapper* capsule,
                     const btCollisionObjectWrapper* polytope, bool capsuleFirst, btManifoldResult& result);
    void Attach(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                btManifoldResult& result);
    const TestShape* Lookup(const btCollisionShape* shape) const;
    bool HoldsNoPoints() const { return !manifold || manifold->getNumContacts() == 0; }
    void Apart(double clearance);
    bool KeptApart(const btCollisionShape* capsuleShape, const btTransform& capsulePose,
                   const btCollisionShape* polytopeShape, const btTransform& polytopePose);

    const WorldState& state;
    btConvexPenetrationDepthSolver* penetration;
    btPersistentManifold* manifold;
    bool ownManifold = false;
    btConvexConvexAlgorithm* fallback = nullptr;
    Separation separation;
    double travel = 0.0;
    bool checked = false;
};

} // namespace Engine::detail
