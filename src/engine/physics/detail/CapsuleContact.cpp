/*
 * Finds contacts for one capsule and polytope pair, trying the cheapest answer first. A stored
 * travel limit or separating plane may settle the pair, either through StillApart before the
 * narrowphase or at the start of processCollision. Otherwise the face planes are tried, then the
 * nearest points of the cores, and last Bullet's convex algorithm. These routes share one
 * manifold, and the routes that find the pair apart store a new plane and limit for later calls.
 * Inside the solving functions the roles are capsule and polytope, so capsuleFirst is carried
 * along to restore Bullet's body order in the results.
 */
#include "engine/physics/detail/CapsuleContact.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/physics/detail/FaceGeometry.h"
#include "engine/physics/detail/Gjk.h"
#include "engine/physics/detail/WorldState.h"

namespace Engine::detail
{
namespace
{

using glm::dvec3;

// A capsule whose ends differ in height over the face by less than this fraction of its reach
// lies flat on it: every point of the part over the face is then (nearly) a nearest point.
constexpr double FLAT_ON_FACE = 1e-3;

btVector3 ToBullet(const dvec3& v)
{
    return btVector3(static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z));
}

} // namespace

// The manifold passed in may be null or belong to the caller. ownManifold stays false until Attach
// makes one, so a borrowed manifold is never released here.
CapsulePolytopeAlgorithm::CapsulePolytopeAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1,
                                                   const WorldState& state,
                                                   btConvexPenetrationDepthSolver* penetration)
    : btActivatingCollisionAlgorithm(info, body0, body1), state(state), penetration(penetration),
      manifold(info.m_manifold)
{
}

CapsulePolytopeAlgorithm::~CapsulePolytopeAlgorithm()
{
    // The object was placed in dispatcher memory, so its destructor is run by hand before the
    // memory goes back. It goes before the manifold, which it was built to fill.
    if (fallback)
    {
        fallback->~btConvexConvexAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(fallback);
    }
    if (ownManifold && manifold)
    {
        m_dispatcher->releaseManifold(manifold);
    }
}

void CapsulePolytopeAlgorithm::getAllContactManifolds(btManifoldArray& manifolds)
{
    if (manifold && ownManifold)
    {
        manifolds.push_back(manifold);
    }
}

bool CapsulePolytopeAlgorithm::StillApart(const btCollisionObject* a, const btCollisionObject* b)
{
    travel = state.Travel(a) + state.Travel(b);
    const bool capsuleFirst = a->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const btCollisionObject* capsule = capsuleFirst ? a : b;
    const btCollisionObject* polytope = capsuleFirst ? b : a;
    // A failed check is remembered so that the processCollision that follows does not repeat it.
    checked = !KeptApart(capsule->getCollisionShape(), capsule->getWorldTransform(),
                         polytope->getCollisionShape(), polytope->getWorldTransform());
    return !checked;
}

bool CapsulePolytopeAlgorithm::KeptApart(const btCollisionShape* capsuleShape, const btTransform& capsulePose,
                                         const btCollisionShape* polytopeShape,
                                         const btTransform& polytopePose)
{
    // A pair that still holds points must reach processCollision, where they are refreshed or
    // dropped.
    if (!HoldsNoPoints())
    {
        return false;
    }
    // Neither has moved far enough since the last look to close the gap found then.
    if (travel < separation.stamp)
    {
        return true;
    }
    // The plane that kept them apart last time often still does, checked with two dots.
    const TestShape* round = Lookup(capsuleShape);
    const TestShape* solid = Lookup(polytopeShape);
    if (separation.axis.valid && round && solid)
    {
        // Clearance is measured beyond the contact reach, so a positive value means that not even
        // a speculative point is due.
        const double kept = AxisClearance(separation.axis, *round, capsulePose, *solid, polytopePose,
                                          std::min(round->contactReach, solid->contactReach));
        if (kept > 0.0)
        {
            Apart(kept);
            return true;
        }
    }
    return false;
}

void CapsulePolytopeAlgorithm::Apart(double clearance)
{
    // The stamp is the travel total at which the gap could first have closed: travel 5 with
    // clearance 0.2 gives 5.2, and the pair is skipped while travel is below that. This relies on
    // Travel growing at least as fast as the gap can shrink.
    separation.stamp = travel + clearance;
}

const TestShape* CapsulePolytopeAlgorithm::Lookup(const btCollisionShape* shape) const
{
    // A shared hull carries its test geometry itself (ShapeCache).
    if (const void* shared = shape->getUserPointer())
    {
        return static_cast<const TestShape*>(shared);
    }
    const int index = shape->getUserIndex();
    // The index counts only if its slot exists and still holds this very shape. A null result is
    // no error: KeptApart then skips its plane test and FaceContacts leaves the pair to the
    // fallback.
    if (index < 0 || static_cast<std::size_t>(index) >= state.colliders.size() ||
        state.colliders[static_cast<std::size_t>(index)].shape.get() != shape)
    {
        return nullptr;
    }
    return &state.colliders[static_cast<std::size_t>(index)].test;
}

void CapsulePolytopeAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1,
                                                const btDispatcherInfo& info, btManifoldResult* result)
{
    const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    if (!checked)
    {
        travel = state.Travel(body0->getCollisionObject()) + state.Travel(body1->getCollisionObject());
        const btCollisionObjectWrapper* capsule = capsuleFirst ? body0 : body1;
        const btCollisionObjectWrapper* polytope = capsuleFirst ? body1 : body0;
        if (KeptApart(capsule->getCollisionShape(), capsule->getWorldTransform(),
                      polytope->getCollisionShape(), polytope->getWorldTransform()))
        {
            return;
        }
    }
    // The check made by StillApart is good for one call. The old limit and plane go too, since the
    // pair may now touch; a route that finds it apart again stores new ones.
    checked = false;
    separation.stamp = 0.0;
    separation.axis.valid = false;
    // The manifold is made only when a point is due, so pairs that never touch cost none.
    if (manifold)
    {
        result->setPersistentManifold(manifold);
    }
    if (!FaceContacts(capsuleFirst ? body0 : body1, capsuleFirst ? body1 : body0, capsuleFirst, *result))
    {
        // The fallback takes its manifold when it is constructed, so the manifold must exist
        // first. Once built, the fallback is kept for later calls.
        Attach(body0, body1, *result);
        if (!fallback)
        {
            btCollisionAlgorithmConstructionInfo fallbackInfo(m_dispatcher, 0);
            fallbackInfo.m_manifold = manifold;
            void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
            fallback =
                new (memory) btConvexConvexAlgorithm(manifold, fallbackInfo, body0, body1, penetration, 0, 3);
        }
        fallback->processCollision(body0, body1, info, result);
    }
    // Runs after the apart result as well, since that is how points left over from earlier contact
    // are dropped. A borrowed manifold is not refreshed here.
    if (manifold && ownManifold)
    {
        result->refreshContactPoints();
    }
}

// Makes the manifold on first need and hands it to the result, which must have one before a point
// is added. The bodies must come in the pair's own order, so callers undo the capsule and polytope
// swap.
void CapsulePolytopeAlgorithm::Attach(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1, btManifoldResult& result)
{
    if (!manifold)
    {
        manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold = true;
        result.setPersistentManifold(manifold);
    }
}

bool CapsulePolytopeAlgorithm::FaceContacts(const btCollisionObjectWrapper* capsule,
                                            const btCollisionObjectWrapper* polytope, bool capsuleFirst,
                                            btManifoldResult& result)
{
    const TestShape* round = Lookup(capsule->getCollisionShape());
    const TestShape* solid = Lookup(polytope->getCollisionShape());
    // The face solution needs test geometry for both shapes, a round one against one that has
    // faces. Anything else returns false and goes to the fallback.
    if (!round || !solid || !round->round || solid->round || solid->faces.empty())
    {
        return false;
    }
    // The capsule's axis in the polytope's frame.
    const Frame fc = ToFrame(capsule->getWorldTransform());
    const Frame fp = ToFrame(polytope->getWorldTransform());
    const glm::dmat3 toPolytope = glm::transpose(fp.rotation);
    // The inverse of a rotation is its transpose, so each axis end goes from capsule to world
    // space, then relative to the polytope's origin, then into its frame.
    const dvec3 axis[2] = {toPolytope * (fc.rotation * round->core.front() + fc.origin - fp.origin),
                           toPolytope * (fc.rotation * round->core.back() + fc.origin - fp.origin)};
    const double radius = round->margin + solid->margin;
    // The same threshold the dispatcher gives the manifold.
    const double threshold = std::min(round->contactReach, solid->contactReach);
    // Distances are measured between the cores, so both margins are added: margins 0.5 and 0.04
    // with threshold 0.02 give a reach of 0.56.
    const double reach = radius + threshold;

    const WidestGap widest = FindWidestGap(solid->faces, axis, 2, reach);
    if (widest.gap > reach)
    {
        // The axis clears this face plane by more than the reach, so the plane is kept for
        // KeptApart. What is left over becomes the travel allowance: gap 0.9 with reach 0.56
        // leaves 0.34.
        separation.axis = WorldAxis(widest.face->normal, widest.face->offset, polytope->getWorldTransform());
        Apart(widest.gap - reach);
        return true; // too far apart for any contact point; the refresh drops old ones
    }
    if (widest.gap <= 0.0)
    {
        return false; // the axis reaches into the polytope's core: a deep case for GJK/EPA
    }
    const FacePlane& face = *widest.face;
    double lo, hi;
    // lo and hi bound the part of the axis over the face, from 0 at axis[0] to 1 at axis[1]. They
    // are used only when over is true.
    const bool over = FaceSpan(solid->faces, face, axis[0], axis[1], reach, lo, hi);
    const double d0 = glm::dot(face.normal, axis[0]) - face.offset;
    const double d1 = glm::dot(face.normal, axis[1]) - face.offset;
    const double nearestEnd = d0 <= d1 ? 0.0 : 1.0;
    const bool flat = std::abs(d0 - d1) <= FLAT_ON_FACE * reach;
    // On a tilted capsule the lower end is nearest to the plane, but it counts only while it is
    // over the face. With the lower end at 0 and a span from 0.2 to 1, it hangs past the border,
    // so the edge route takes over.
    if (!over || (!flat && (nearestEnd < lo || nearestEnd > hi)))
    {
        // An edge or corner is nearest: one point, from the exact nearest points of the cores.
        return EdgeContact(*round, *solid, fp, axis, threshold, capsule, polytope, capsuleFirst, result);
    }
    const btVector3 normal = ToBullet(fp.rotation * face.normal);
    Attach(capsuleFirst ? capsule : polytope, capsuleFirst ? polytope : capsule, result);
    // One point per step, like Bullet's own convex algorithm: the persistent manifold gathers
    // the points of a resting or rocking capsule over the steps, and the solver's work stays small.
    const double t = flat ? 0.5 * (lo + hi) : nearestEnd;
    const dvec3 onAxis = axis[0] + (axis[1] - axis[0]) * t;
    const double height = d0 + (d1 - d0) * t;
    // Negative when the surfaces overlap: height 0.5 with radius 0.54 gives -0.04. A small
    // positive gap within the threshold is still reported as a point.
    const btScalar depth = static_cast<btScalar>(height - radius);
    // Bullet wants the point on the second shape and the normal pointing from it to the first.
    if (capsuleFirst)
    {
        // Going down by the whole height would reach the core's face; stopping one margin short
        // lands on the polytope's real surface.
        const dvec3 onSolid = onAxis - face.normal * (height - solid->margin);
        result.addContactPoint(normal, ToBullet(fp.rotation * onSolid + fp.origin), depth);
    }
    else
    {
        // Here the capsule is the second shape, so the point lies on its surface and the normal is
        // flipped to point towards the polytope.
        const dvec3 onCapsule = onAxis - face.normal * round->margin;
        result.addContactPoint(-normal, ToBullet(fp.rotation * onCapsule + fp.origin), depth);
    }
    return true;
}

bool CapsulePolytopeAlgorithm::EdgeContact(const TestShape& round, const TestShape& solid,
                                           const Frame& polytopePose, const glm::dvec3 axis[2],
                                           double threshold, const btCollisionObjectWrapper* capsule,
                                           const btCollisionObjectWrapper* polytope, bool capsuleFirst,
                                           btManifoldResult& result)
{
    const double radius = round.margin + solid.margin;
    NearestPoints nearest;
    // The polytope's core is passed first and the axis second, so onA lies on the polytope and onB
    // on the axis. The outward direction below depends on that order.
    switch (CoreNearest({solid.core.data(), solid.core.size()}, {axis, 2}, radius + threshold, nearest))
    {
    case Nearness::Apart:
    {
        // Finds the core's farthest point along the separating direction, so that the stored plane
        // has the whole core behind it.
        double reach = glm::dot(nearest.separation, solid.core.front());
        for (const dvec3& p : solid.core)
        {
            reach = std::max(reach, glm::dot(nearest.separation, p));
        }
        separation.axis = WorldAxis(nearest.separation, reach, polytope->getWorldTransform());
        Apart(nearest.distance - radius - threshold);
        return true;
    }
    case Nearness::Overlap:
        return false; // the axis is inside the core: Bullet's penetration solver takes it
    case Nearness::Found:
        break;
    }
    Attach(capsuleFirst ? capsule : polytope, capsuleFirst ? polytope : capsule, result);
    const dvec3 outward = (nearest.onB - nearest.onA) / nearest.distance;
    const btVector3 normal = ToBullet(polytopePose.rotation * outward);
    const btScalar depth = static_cast<btScalar>(nearest.distance - radius);
    if (capsuleFirst)
    {
        // The nearest points lie on the cores, so each branch moves its point by that shape's
        // margin to reach the real surface.
        const dvec3 onSolid = nearest.onA + outward * solid.margin;
        result.addContactPoint(normal, ToBullet(polytopePose.rotation * onSolid + polytopePose.origin),
                               depth);
    }
    else
    {
        const dvec3 onCapsule = nearest.onB - outward * round.margin;
        result.addContactPoint(-normal, ToBullet(polytopePose.rotation * onCapsule + polytopePose.origin),
                               depth);
    }
    return true;
}

btCollisionAlgorithm*
CapsulePolytopeAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                               const btCollisionObjectWrapper* body0,
                                                               const btCollisionObjectWrapper* body1)
{
    // The algorithm is built in dispatcher memory and keeps a reference to the state and a pointer
    // to this factory's solver, so both must outlive it.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsulePolytopeAlgorithm));
    return new (memory) CapsulePolytopeAlgorithm(info, body0, body1, state, &penetration);
}

} // namespace Engine::detail
