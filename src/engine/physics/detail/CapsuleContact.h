#pragma once
// Contact points between a capsule and a box or convex hull. The common case in a car game, a
// capsule lying on or against one face, is solved exactly from the face planes: up to two points,
// at the ends of the part of the capsule over that face. When an edge or corner is nearest, or
// the capsule's axis has sunk into the polytope, Bullet's own convex algorithm fills the same
// manifold instead.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace Engine::detail
{

class WorldState;
struct TestShape;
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
    /// From the last processCollision (then reset to 0): metres by which the shapes were farther
    /// apart than contact reach, a lower bound; 0 when they were within reach or it did not run.
    double TakeClearance();
    /// True when the pair holds no contact point.
    bool HoldsNoPoints() const { return !manifold || manifold->getNumContacts() == 0; }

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

    const WorldState& state;
    btConvexPenetrationDepthSolver* penetration;
    btPersistentManifold* manifold;
    bool ownManifold = false;
    btConvexConvexAlgorithm* fallback = nullptr;
    double clearance = 0.0;
};

} // namespace Engine::detail
