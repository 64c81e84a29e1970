#pragma once
// What we remember about one broadphase pair between steps. Trigger pairs keep it in the slot
// where Bullet keeps a pair's collision algorithm, so Bullet frees it together with the pair.

#include <array>

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/ShapeOverlap.h"

namespace Engine::detail
{

/// A gap known to hold between two objects: until they have moved `stamp` metres between them
/// (see WorldState::Travel) they cannot meet, and after that the kept plane may still show it.
struct Separation
{
    double stamp = 0.0;  ///< metres of combined travel up to which the pair stays apart
    SeparatingAxis axis; ///< the last plane found between them
};

/// The overlaps a trigger pair recorded when its exact test last found it overlapping. While
/// neither object has moved since (the same combined travel), the test would find the same, so the
/// records are repeated instead. Travel grows on every move; a resized, re-layered or disabled
/// collider leaves the broadphase, which frees the pair and this memory with it.
struct HeldOverlap
{
    /// A (trigger, other) record as TriggerTracker::Record takes it.
    struct Record
    {
        ColliderId trigger; ///< the trigger the overlap belongs to
        ColliderId other;   ///< what it overlaps
    };

    static constexpr int MAX_RECORDS = 2; ///< a trigger against a trigger records both ways

    double travel = -1.0;                         ///< metres of combined travel when found; < 0: none held
    int count = 0;                                ///< records held
    std::array<Record, MAX_RECORDS> records = {}; ///< the records, in the order they were made
};

/// A collision algorithm that only remembers a trigger pair's separation.
class PairMemory : public btCollisionAlgorithm
{
public:
    /// Made through the dispatcher's pool; see Of.
    explicit PairMemory(const btCollisionAlgorithmConstructionInfo& info) : btCollisionAlgorithm(info) {}

    /// The memory of a trigger pair (which never has another algorithm), made on first use.
    static PairMemory& Of(btBroadphasePair& pair, btDispatcher& dispatcher)
    {
        if (!pair.m_algorithm)
        {
            void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(PairMemory));
            pair.m_algorithm = new (memory) PairMemory(btCollisionAlgorithmConstructionInfo(&dispatcher, 0));
        }
        return static_cast<PairMemory&>(*pair.m_algorithm);
    }

    /// Never called: trigger pairs skip Bullet's narrowphase.
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo&, btManifoldResult*) override
    {
    }
    /// Never called.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return 1;
    }
    /// A trigger pair has no manifold.
    void getAllContactManifolds(btManifoldArray&) override {}

    Separation separation; ///< what is known about the pair's gap
    HeldOverlap overlap;   ///< what the pair overlapped when last tested overlapping
};

} // namespace Engine::detail
