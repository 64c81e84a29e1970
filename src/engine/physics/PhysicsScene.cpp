#include "engine/physics/PhysicsScene.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <chrono>

namespace Engine
{

PhysicsScene::PhysicsScene(Scene& ownerScene, Vec3 gravity) : scene(ownerScene), world(gravity)
{
    scene.AddSystem(*this);
    scene.SetService<PhysicsScene>(this);
    // Room for a whole arena up front, so that the first steps of a match do not grow them.
    constexpr std::size_t ROOM = 1024;
    watched.reserve(ROOM);
    movedTransforms.reserve(ROOM);
    colliderWork.reserve(ROOM);
    bodyWork.reserve(ROOM / 8);
}

PhysicsScene::~PhysicsScene()
{
    // Components that outlive the world must not reach for it any more.
    for (auto& entry : watched)
    {
        entry.first->WatchPose(nullptr);
    }
    for (Collider* c : colliders)
    {
        c->physics = nullptr;
        c->id = {};
    }
    for (RigidBody* b : bodies)
    {
        b->physics = nullptr;
        b->id = {};
    }
    scene.RemoveSystem(*this);
    if (scene.GetService<PhysicsScene>() == this)
    {
        scene.SetService<PhysicsScene>(nullptr);
    }
}

void PhysicsScene::Watch(Transform& transform)
{
    // A transform already waiting in movedTransforms may be listed twice; SyncToWorld drops repeats.
    transform.WatchPose(this);
}

void PhysicsScene::Unwatch(Transform& transform)
{
    const auto it = watched.find(&transform);
    if (it == watched.end() || it->second.colliders || it->second.bodies)
    {
        return;
    }
    watched.erase(it);
    transform.WatchPose(nullptr);
    movedTransforms.erase(std::remove(movedTransforms.begin(), movedTransforms.end(), &transform),
                          movedTransforms.end());
}

template <typename T> void PhysicsScene::Unlink(T*& head, T& item)
{
    for (T** link = &head; *link; link = &(*link)->nextOnTransform)
    {
        if (*link == &item)
        {
            *link = item.nextOnTransform;
            item.nextOnTransform = nullptr;
            return;
        }
    }
}

void PhysicsScene::Register(Collider& collider)
{
    colliders.push_back(&collider);
    collider.order = nextOrder++;
    Watched& entry = watched[&collider.GetTransform()];
    collider.nextOnTransform = entry.colliders;
    entry.colliders = &collider;
    Watch(collider.GetTransform());
}
void PhysicsScene::Unregister(Collider& collider)
{
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
    if (const auto it = watched.find(&collider.GetTransform()); it != watched.end())
    {
        Unlink(it->second.colliders, collider);
    }
    Unwatch(collider.GetTransform());
}
void PhysicsScene::Register(RigidBody& body)
{
    bodies.push_back(&body);
    body.order = nextOrder++;
    Watched& entry = watched[&body.GetTransform()];
    body.nextOnTransform = entry.bodies;
    entry.bodies = &body;
    Watch(body.GetTransform());
}
void PhysicsScene::Unregister(RigidBody& body)
{
    bodies.erase(std::remove(bodies.begin(), bodies.end(), &body), bodies.end());
    if (const auto it = watched.find(&body.GetTransform()); it != watched.end())
    {
        Unlink(it->second.bodies, body);
    }
    Unwatch(body.GetTransform());
}

Collider* PhysicsScene::FromId(ColliderId id) const
{
    if (!world.IsAlive(id))
    {
        return nullptr;
    }
    return reinterpret_cast<Collider*>(world.ColliderUserData(id));
}

void PhysicsScene::SyncToWorld()
{
    // Only transforms marked since the last sync can have moved or changed layer (SceneObject::SetLayer
    // tells the watcher too): every watched transform tells once and is watched again here. The stamps still
    // decide, so a pose written back from the world (SyncFromWorld) marks its transform but is not sent
    // again.
    colliderWork.clear();
    bodyWork.clear();
    for (Transform* transform : movedTransforms)
    {
        const auto it = watched.find(transform);
        if (it == watched.end())
        {
            continue;
        }
        transform->WatchPose(this);
        for (Collider* c = it->second.colliders; c; c = c->nextOnTransform)
        {
            colliderWork.push_back(c);
        }
        for (RigidBody* b = it->second.bodies; b; b = b->nextOnTransform)
        {
            bodyWork.push_back(b);
        }
    }
    movedTransforms.clear();
    // Registration order, which the world's calls keep so that a step does what it did before.
    const auto inOrder = [](auto& list)
    {
        std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    inOrder(colliderWork);
    inOrder(bodyWork);
    // What changed is looked at before whether the component runs: most of the field never moves.
    for (RigidBody* body : bodyWork)
    {
        const Transform& t = body->GetSceneObject().GetTransform();
        if (t.ChangeStamp() != body->syncedStamp && body->IsActiveAndEnabled())
        {
            world.SetBodyPose(body->id, t.Position(), t.Rotation());
            body->syncedStamp = t.ChangeStamp();
        }
    }
    for (Collider* collider : colliderWork)
    {
        const SceneObject& object = collider->GetSceneObject();
        const int layer = object.Layer();
        const Transform& t = object.GetTransform();
        const bool moved = !collider->attached && t.ChangeStamp() != collider->syncedStamp;
        if ((layer == collider->layer && !moved) || !collider->IsActiveAndEnabled())
        {
            continue;
        }
        if (layer != collider->layer)
        {
            collider->layer = layer;
            world.SetColliderLayer(collider->id, layer);
        }
        if (moved)
        {
            world.SetColliderPose(collider->id, t.TransformPoint(collider->center), t.Rotation());
            collider->syncedStamp = t.ChangeStamp();
        }
    }
}

void PhysicsScene::SyncFromWorld()
{
    for (RigidBody* body : bodies)
    {
        if (body->kinematic || !body->IsActiveAndEnabled() || world.IsSleeping(body->id))
        {
            continue;
        }
        const Pose pose = world.BodyPose(body->id);
        Transform& t = body->GetTransform();
        t.SetPositionAndRotation(pose.position, pose.rotation);
        body->syncedStamp = t.ChangeStamp();
    }
}

namespace
{
// The message goes to the collider's object and, when the body sits on another object, to it too.
template <typename Send> void ToCollider(Collider& receiver, Send send)
{
    send(receiver.GetSceneObject());
    if (RigidBody* body = receiver.AttachedRigidbody();
        body && &body->GetSceneObject() != &receiver.GetSceneObject())
    {
        send(body->GetSceneObject());
    }
}
} // namespace

void PhysicsScene::Deliver()
{
    // No copies: handlers may create, destroy or disable colliders, but the world's event lists
    // change only in Step, which no handler runs; FromId sees what a handler destroyed.
    const std::vector<ContactEvent>& contacts = world.Contacts();
    const std::vector<TriggerEvent>& triggers = world.Triggers();
    for (const ContactEvent& event : contacts)
    {
        Collider* self = FromId(event.self);
        Collider* other = FromId(event.other);
        if (!self || !other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled())
        {
            continue;
        }
        // One collision reused for every contact, so its point list keeps its capacity across steps.
        delivered.collider = other;
        delivered.rigidbody = other->AttachedRigidbody();
        delivered.contacts.assign(event.points.begin(), event.points.end());
        ToCollider(*self, [&](SceneObject& object) { object.SendCollisionEnter(delivered); });
    }
    for (const TriggerEvent& event : triggers)
    {
        Collider* trigger = FromId(event.trigger);
        Collider* other = FromId(event.other);
        if (!trigger || !other || !trigger->IsActiveAndEnabled())
        {
            continue;
        }
        if (event.enter)
        {
            if (!other->IsActiveAndEnabled())
            {
                continue;
            }
            ToCollider(*trigger, [&](SceneObject& object) { object.SendTriggerEnter(*other); });
            // A solid collider hears of the trigger too; a trigger gets its own event.
            if (!other->IsTrigger() && other->IsActiveAndEnabled() && trigger->IsActiveAndEnabled())
            {
                ToCollider(*other, [&](SceneObject& object) { object.SendTriggerEnter(*trigger); });
            }
        }
        else
        {
            ToCollider(*trigger, [&](SceneObject& object) { object.SendTriggerExit(*other); });
            if (!other->IsTrigger() && other->IsActiveAndEnabled() && trigger->IsActiveAndEnabled())
            {
                ToCollider(*other, [&](SceneObject& object) { object.SendTriggerExit(*trigger); });
            }
        }
    }
}

void PhysicsScene::PhysicsStep(float dt)
{
    const auto started = std::chrono::steady_clock::now();
    SyncToWorld();
    world.Step(dt);
    SyncFromWorld();
    stepWallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++stepCount;
    Deliver();
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, const RigidBody* ignore) const
{
    const auto hit = world.Raycast(origin, direction, maxDistance, layerMask, ignore ? ignore->id : BodyId{});
    if (!hit)
    {
        return std::nullopt;
    }
    return RaycastHit{FromId(hit->collider), hit->point, hit->normal, hit->distance};
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask,
                                                   bool includeTriggers) const
{
    std::vector<Collider*> result;
    OverlapSphere(centre, radius, result, layerMask, includeTriggers);
    return result;
}

void PhysicsScene::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& hits,
                                 std::uint32_t layerMask, bool includeTriggers) const
{
    hits.clear();
    world.OverlapSphere(centre, radius, overlapIds, layerMask, includeTriggers);
    for (ColliderId id : overlapIds)
    {
        if (Collider* c = FromId(id))
        {
            hits.push_back(c);
        }
    }
}

bool PhysicsScene::CheckSphere(const Vec3& centre, float radius, std::uint32_t layerMask,
                               bool includeTriggers) const
{
    return world.CheckSphere(centre, radius, layerMask, includeTriggers);
}

} // namespace Engine
