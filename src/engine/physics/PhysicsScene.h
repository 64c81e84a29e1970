#pragma once
// The physics world of one scene, stepped in the frame's physics phase (see Scene.h):
//   1. poses that code changed since the last step reach the world (bodies teleport, static
//      colliders move; layer changes are applied);
//   2. one world step of the fixed length;
//   3. dynamic bodies' poses are written back to their transforms;
//   4. contacts and trigger enters/exits are delivered to the components of the objects involved
//      (OnCollisionEnter, OnTriggerEnter, OnTriggerExit), never from inside Bullet, and never to a
//      collider that was disabled or destroyed meanwhile.
// Components find it as a scene service: PhysicsScene::Of(scene).

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

#if __has_include(<memory_resource>)
#include <memory_resource>
#define SD_WATCH_LIST_POOLED 1
#endif
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine
{

class Collider;
class RigidBody;

/// The nearest hit of a ray cast through the scene.
struct RaycastHit
{
    Collider* collider = nullptr; ///< what was hit
    Vec3 point{0};                ///< world
    Vec3 normal{0};               ///< world surface normal
    float distance = 0;           ///< from the ray's origin
};

/// A layer mask selecting the given layers.
constexpr std::uint32_t LayerMask(int layer)
{
    return 1u << static_cast<unsigned>(layer);
}

class PhysicsScene : public ISceneSystem, private IPoseWatcher
{
public:
    /// Joins the scene's frame and registers as its service.
    explicit PhysicsScene(Scene& scene, Vec3 gravity = Vec3(0, -9.81f, 0));
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    /// The scene's physics, or null when it has none.
    static PhysicsScene* Of(Scene& scene) { return scene.GetService<PhysicsScene>(); }

    PhysicsWorld& World() { return world; }
    /// Lets two layers collide and detect each other, or not.
    void SetLayerCollision(int a, int b, bool collide) { world.SetLayerCollision(a, b, collide); }

    /// Nearest solid collider on the mask's layers along the ray, skipping ignore's colliders.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      std::uint32_t layerMask = ALL_LAYERS,
                                      const RigidBody* ignore = nullptr) const;
    /// Solid colliders on the mask's layers that touch the sphere (triggers too when asked).
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius,
                                         std::uint32_t layerMask = ALL_LAYERS,
                                         bool includeTriggers = false) const;
    /// OverlapSphere into a list the caller keeps (cleared first): no new memory per query.
    void OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& hits,
                       std::uint32_t layerMask = ALL_LAYERS, bool includeTriggers = false) const;
    /// True when a solid collider on the mask's layers touches the sphere.
    bool CheckSphere(const Vec3& centre, float radius, std::uint32_t layerMask = ALL_LAYERS,
                     bool includeTriggers = false) const;

    void PhysicsStep(float dt) override;

    /// Wall-clock seconds spent in physics steps so far (pose syncing and the world step, not the
    /// components' handlers), and the number of steps: what a benchmark divides.
    double StepWallSeconds() const { return stepWallSeconds; }
    std::int64_t StepCount() const { return stepCount; }

private:
    /// The colliders and bodies on one transform, as lists linked through the components.
    struct Watched
    {
        Collider* colliders = nullptr; ///< first collider; the rest follow nextOnTransform
        RigidBody* bodies = nullptr;   ///< first body; the rest follow nextOnTransform
    };

    void PoseChanged(Transform& transform) override { movedTransforms.push_back(&transform); }
    void Watch(Transform& transform);
    void Unwatch(Transform& transform);
    /// Takes one component out of a list linked through nextOnTransform.
    template <typename T> static void Unlink(T*& head, T& item);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    Collider* FromId(ColliderId id) const;
    void SyncToWorld();
    void SyncFromWorld();
    void Deliver();

    Scene& scene;
    PhysicsWorld world;
    std::vector<Collider*> colliders; ///< in registration order
    std::vector<RigidBody*> bodies;   ///< in registration order
#if defined(SD_WATCH_LIST_POOLED)
    /// Keeps the memory of the watch list's entries, so objects made and destroyed mid-match reuse it.
    std::pmr::unsynchronized_pool_resource watchMemory;
    std::pmr::unordered_map<Transform*, Watched> watched{
        &watchMemory}; ///< every transform with a collider or body
#else
    /// Every transform with a collider or body; the web build's library has no memory resources, so
    /// its entries come from the heap there.
    std::unordered_map<Transform*, Watched> watched;
#endif
    std::vector<Transform*> movedTransforms;    ///< watched transforms changed since the last sync
    std::vector<Collider*> colliderWork;        ///< reused by SyncToWorld
    std::vector<RigidBody*> bodyWork;           ///< reused by SyncToWorld
    std::uint64_t nextOrder = 0;                ///< registration counter
    mutable std::vector<ColliderId> overlapIds; ///< reused by OverlapSphere
    Collision delivered;                        ///< reused by Deliver; refilled for each contact
    double stepWallSeconds = 0;
    std::int64_t stepCount = 0;

    friend class Collider;
    friend class RigidBody;
};

} // namespace Engine
