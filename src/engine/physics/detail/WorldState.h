#pragma once
// Everything behind PhysicsWorld: the Bullet world, the body and collider slots and the trackers.
//
// Bullet objects carry their meaning in their user indices: index = slot (collider slot for static
// solids and triggers, body slot for bodies), index 2 = ObjectKind, index 3 = owning body slot or -1
// (a body's own object names itself, so "same owner" means "same body").
//
// How a step of a large, mostly static arena stays cheap:
// - Broadphase bounds are ours (RefreshBounds): grown ahead of moving objects, refreshed only for
//   what moved, and Bullet's passes over every collision object are overridden (DynamicsWorld).
// - A solid pair found apart beyond Bullet's contact reach remembers the gap too (SolidGap).
// - Pairs that cannot matter never form (PairFilter): static against static, kinematic against
//   static, a trigger against its own body.
// - Trigger pairs skip Bullet's narrowphase; an exact overlap test (ShapeOverlap) decides them.
// - Capsules against boxes and hulls get contacts from face planes (CapsulePolytopeAlgorithm).
// - A pair found apart remembers the gap and the plane that showed it (PairMemory, Separation)
//   and is skipped until the two objects may have travelled that far (TrackedObject::travel).
// - A trigger pair found overlapping repeats its overlap while neither object has moved at all
//   (HeldOverlap): a pickup resting on a tile is tested once, not every step.
// - Colliders with the same hull corners share one Bullet hull (ShapeCache).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/CapsuleContact.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/PairRules.h"
#include "engine/physics/detail/ShapeCache.h"
#include "engine/physics/detail/ShapeOverlap.h"
#include "engine/physics/detail/TriggerTracker.h"

namespace Engine::detail
{

/// Slot index meaning "none".
inline constexpr std::uint32_t NONE = 0xFFFFFFFFu;

/// What a Bullet collision object stands for.
enum class ObjectKind : int
{
    StaticSolid = 0, ///< a solid collider with no body
    Trigger = 1,     ///< a trigger volume, attached or not
    Body = 2         ///< a rigid body, shaped by its solid colliders
};

/// Kind stored in a Bullet object.
inline ObjectKind KindOf(const btCollisionObject* o)
{
    return static_cast<ObjectKind>(o->getUserIndex2());
}
/// Slot index stored in a Bullet object.
inline std::uint32_t SlotOf(const btCollisionObject* o)
{
    return static_cast<std::uint32_t>(o->getUserIndex());
}
/// Owning body slot stored in a Bullet object, -1 for none.
inline int OwnerOf(const btCollisionObject* o)
{
    return o->getUserIndex3();
}

/// The bounds an object holds in the broadphase: its shape's bounds grown by some slack and by
/// its recent motion, so that it can move a few steps before the broadphase must be told.
struct FatBounds
{
    btVector3 min{0, 0, 0}; ///< metres, world
    btVector3 max{0, 0, 0}; ///< metres, world
    bool valid = false;     ///< false: the broadphase holds Bullet's own tight bounds
};

/// A collision object that carries its travel: how far (metres) any point of it may have moved
/// since it was made. Pair tests read it for every broadphase pair, so it sits in the object.
class TrackedObject : public btCollisionObject
{
public:
    double travel = 0.0; ///< metres
};

/// A rigid body that carries its travel, like TrackedObject.
class TrackedBody : public btRigidBody
{
public:
    using btRigidBody::btRigidBody;
    double travel = 0.0; ///< metres
};

/// A change of pose: how far the origin moved and by what angle the object turned.
struct Move
{
    btVector3 offset{0, 0, 0}; ///< metres
    btScalar turn = 0;         ///< radians
};

/// Upper bound (metres) on how far a move takes any point within `reach` metres of the origin.
double TravelOf(const Move& move, double reach);
/// The move from one transform to another.
Move MoveBetween(const btTransform& from, const btTransform& to);

/// A gap found between two solid objects whose narrowphase was skipped (see WorldState::ClearlyApart):
/// until they have moved `stamp` metres between them they stay apart. Named by the broadphase proxies'
/// ids, which are new whenever an object re-enters the world with another shape, layer or size.
struct SolidGap
{
    int first = -1;     ///< proxy id of the pair's first object
    int second = -1;    ///< proxy id of the pair's second object
    double stamp = 0.0; ///< metres of combined travel up to which the pair stays apart
};

/// One collider slot; live while `alive`.
struct ColliderSlot
{
    std::uint32_t generation = 0;                   ///< bumped when the slot is freed
    bool alive = false;                             ///< holds a collider
    bool enabled = true;                            ///< the caller's enabled flag
    bool isTrigger = false;                         ///< trigger volume
    int layer = 0;                                  ///< 0..31
    std::uint32_t body = NONE;                      ///< owning body slot
    std::uint64_t userData = 0;                     ///< caller's value
    float friction = 0.5f;                          ///< Bullet friction
    float restitution = 0.0f;                       ///< Bullet restitution
    ShapeDesc shapeDesc;                            ///< the record the shape was built from
    std::shared_ptr<btCollisionShape> shape;        ///< Bullet's shape, maybe shared (ShapeCache)
    TestShape test;                                 ///< the shape for exact overlap tests
    btTransform local = btTransform::getIdentity(); ///< pose relative to the body
    bool localIsIdentity = true;                    ///< local pose is exactly the identity
    std::unique_ptr<TrackedObject> object;          ///< own Bullet object (static solids, triggers)
    bool inWorld = false;                           ///< `object` is in the Bullet world
    FatBounds bounds;                               ///< broadphase bounds of `object`
    /// The rotation last given to SetColliderPose, as given; `object`'s basis was built from it.
    /// Every pose change of a static collider goes through SetColliderPose, which keeps it right.
    glm::quat givenRotation{0.0f, 0.0f, 0.0f, 0.0f};
};

/// One body slot; live while `alive`.
struct BodySlot
{
    std::uint32_t generation = 0;              ///< bumped when the slot is freed
    bool alive = false;                        ///< holds a body
    bool enabled = true;                       ///< the caller's enabled flag
    BodyType type = BodyType::Dynamic;         ///< dynamic or kinematic
    float mass = 1.0f;                         ///< kilograms, used while dynamic
    std::uint64_t userData = 0;                ///< caller's value
    std::unique_ptr<TrackedBody> rigid;        ///< Bullet's body
    std::unique_ptr<btCompoundShape> compound; ///< the body's shape when it is not one plain child
    std::vector<std::uint32_t> colliders;      ///< attached collider slots, creation order
    std::vector<std::uint32_t> children;       ///< solid collider slots making the shape, by child index
    int group = 0;                             ///< broadphase group: its solid colliders' layer bits
    int mask = 0;                              ///< broadphase mask: the union of their matrix rows
    bool inWorld = false;                      ///< `rigid` is in the Bullet world
    FatBounds bounds;                          ///< broadphase bounds of `rigid`
    double reach = 0.5;                        ///< metres from the body origin that enclose its solids
};

/// The state of one PhysicsWorld.
class WorldState
{
public:
    explicit WorldState(const btVector3& gravity);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    /// The live body a handle names; std::invalid_argument for stale or invalid handles.
    BodySlot& LiveBody(BodyId id);
    /// Const form of LiveBody.
    const BodySlot& LiveBody(BodyId id) const;
    /// The live collider a handle names; std::invalid_argument for stale or invalid handles.
    ColliderSlot& LiveCollider(ColliderId id);
    /// Const form of LiveCollider.
    const ColliderSlot& LiveCollider(ColliderId id) const;
    /// Handle of a live collider slot.
    ColliderId ColliderHandle(std::uint32_t index) const { return {index, colliders[index].generation}; }
    /// Handle of a live body slot.
    BodyId BodyHandle(std::uint32_t index) const { return {index, bodies[index].generation}; }

    /// True when layers a and b collide.
    bool Collides(int a, int b) const { return (layerRows[a] >> b) & 1u; }
    /// True when the collider should take part in the world now.
    bool ShouldBeInWorld(const ColliderSlot& c) const;
    /// World transform of a collider (an attached one follows its body).
    btTransform WorldTransform(const ColliderSlot& c) const;
    /// Exact overlap of a trigger slot with every collider behind `other`, recorded in `triggers`.
    /// Returns the clearance (see Clearance), the smallest over a body's colliders; `axis` keeps
    /// the separating plane when one shape stood against the trigger.
    double TestTrigger(std::uint32_t trigger, const btCollisionObject* other, SeparatingAxis& axis);
    /// Both objects of a broadphase pair where at least one is a trigger.
    void TestTriggerPair(btBroadphasePair& pair);

    /// Puts a collider's own object into the world (if it should be there) or takes it out.
    void RefreshColliderObject(std::uint32_t index);
    /// Takes a collider's own object out of the world, if it is in.
    void RemoveColliderObject(std::uint32_t index);
    /// Rebuilds a body's shape, mass, inertia and filter from its colliders and re-adds it.
    void RebuildBody(std::uint32_t index);
    /// Takes a body's Bullet object out of the world, if it is in.
    void RemoveBodyObject(std::uint32_t index);
    /// Puts a body's Bullet object into the world with its filter, if it is enabled.
    void AddBodyObject(std::uint32_t index);
    /// Applies the body's type and mass to Bullet's flags, mass and inertia.
    void ApplyBodyType(BodySlot& body);
    /// Moves a body's trigger volumes to its current pose after the body made `move`; `ahead`
    /// (metres) is the motion to grow their broadphase bounds by.
    void SyncTriggers(BodySlot& body, const Move& move, const btVector3& ahead);
    /// Puts a body at a new pose and keeps its bounds, travel and triggers up to date; a steady
    /// move (not a teleport) also grows the bounds ahead of it.
    void PlaceBody(BodySlot& body, const btTransform& pose, bool steady);
    /// How far (metres) any point of a Bullet object may have moved since it was made.
    double Travel(const btCollisionObject* object) const
    {
        return KindOf(object) == ObjectKind::Body ? static_cast<const TrackedBody*>(object)->travel
                                                  : static_cast<const TrackedObject*>(object)->travel;
    }
    /// Tells the broadphase where an object in the world is: new fat bounds when it left the old
    /// ones (grown ahead by `motion`, its last move in metres), else the old bounds again, which
    /// costs the broadphase almost nothing and keeps a moving object in its dynamic tree.
    void RefreshBounds(btCollisionObject& object, FatBounds& bounds, const btVector3& motion);
    /// Narrowphase of a pair of solid objects, skipped while they are known to be apart.
    void DispatchSolidPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
    /// True when a pair of solid objects is too far apart for Bullet to keep any contact point,
    /// and holds none: its narrowphase can be skipped.
    bool ClearlyApart(btBroadphasePair& pair);
    /// Wakes sleeping dynamic bodies whose bounds meet the box.
    void WakeBodiesIn(const btVector3& min, const btVector3& max);
    /// A collider left the world: drop its contacts and its own trigger overlaps.
    void ForgetCollider(std::uint32_t index);
    /// Takes a collider out of the world and frees its slot (its body is not touched).
    void FreeCollider(std::uint32_t index);

    /// Collects contacts from Bullet's manifolds after a step.
    void CollectContacts();
    /// Keeps the bodies' poses at the start of a step, for AfterStep.
    void BeforeStep();
    /// Refreshes bounds and trigger poses of moving bodies after a step of dt seconds.
    void AfterStep(btScalar dt);

    ShapeCache shapes;                                        ///< shapes shared between colliders
    std::array<std::uint32_t, PHYSICS_LAYER_COUNT> layerRows; ///< bit b of row a: a collides with b
    std::vector<ColliderSlot> colliders;                      ///< collider slots
    std::vector<std::uint32_t> freeColliders;                 ///< free collider slots, reused last-in first
    std::vector<BodySlot> bodies;                             ///< body slots
    std::vector<std::uint32_t> freeBodies;                    ///< free body slots, reused last-in first
    std::vector<std::uint32_t> sleepers;                      ///< dynamic bodies asleep after the last step
    std::vector<btTransform> posesBefore;    ///< body poses at the start of the step, by slot
    TriggerTracker triggers;                 ///< trigger overlap sets
    ContactTracker contacts;                 ///< touching pair sets
    std::vector<ContactEvent> contactEvents; ///< the last step's contact events
    std::vector<TriggerEvent> triggerEvents; ///< the last step's trigger events
    btVector3 gravity;                       ///< metres per second squared

    btDefaultCollisionConfiguration configuration;               ///< Bullet's algorithms and pools
    Dispatcher dispatcher;                                       ///< narrowphase, with triggers taken out
    btDbvtBroadphase broadphase;                                 ///< bounding-volume tree broadphase
    PairFilter filter;                                           ///< layer and kind rules for new pairs
    CapsulePolytopeAlgorithm::CreateFunc capsuleContacts{*this}; ///< face contacts for capsules
    btSequentialImpulseConstraintSolver solver;                  ///< Bullet's default solver
    DynamicsWorld world;                                         ///< the Bullet world
    btSphereShape placeholder;                                   ///< shape of a body with no solid colliders
    btManifoldArray manifoldScratch;                             ///< reused by ClearlyApart
    /// Gaps of solid pairs by a hash of their proxy ids; a gap written over only costs a test again.
    std::array<SolidGap, 1024> solidGaps;
    std::vector<const btCollisionObject*> queryCandidates; ///< reused by sphere queries
    std::vector<const btDbvtNode*> rayStack;               ///< reused by ray casts: tree nodes still to visit
    std::vector<ColliderId> queryHits;                     ///< reused by CheckSphere
    TestShape querySphere;                                 ///< reused by sphere queries
};

} // namespace Engine::detail
