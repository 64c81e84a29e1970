#pragma once
// The scene: every scene object, the engine clock, the routine scheduler, the templates and the
// systems (physics, rendering) that plug into the frame.
//
// The order of one frame (Scene::Frame), the one place where it is written down:
//   1. Clock: frame time = min(real time, MaximumDeltaTime) x time scale; it feeds the physics
//      accumulator, so at most 0.333 s of physics steps run in one frame.
//   2. Pending Start calls.
//   3. Physics steps due, each: FixedUpdate of every component; each system's PhysicsStep (the
//      world step, then contact and trigger callbacks); routines waiting for NextPhysicsStep.
//   4. Pending Start calls (components created during the physics steps).
//   5. Update of every component.
//   6. Each system's FramePump (worker completions such as HTTP), the main-thread queue, then the
//      routines and tasks whose frame, time, condition or signal is due.
//   7. LateUpdate of every component.
//   8. Each system's Render.
//   9. End-of-frame destroys (and delayed destroys whose time has come).
// Components added during a phase join from the next phase that iterates them.

#include "engine/core/Math.h"
#include "engine/core/RunningList.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine
{

class SceneObject;
class Component;
class Transform;

/// A system that takes part in the frame (physics world, renderer, services).
class ISceneSystem
{
public:
    virtual ~ISceneSystem() = default;
    /// Frame step 3, after the FixedUpdate calls: advance the world by dt and deliver callbacks.
    virtual void PhysicsStep(float /*dt*/) {}
    /// Frame step 6, before routines resume.
    virtual void FramePump() {}
    /// Frame step 8.
    virtual void Render() {}
};

class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Creates an empty active object (under parent, or at the root).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds an object from a template, named after it, under parent; Awake and OnEnable of its
    /// components run after the whole object is built.
    SceneObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
    /// As above, at a world pose.
    SceneObject& Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    /// As above, at a world position with the template's own rotation.
    SceneObject& InstantiateAt(std::string_view templateName, const Vec3& position,
                               Transform* parent = nullptr);
    /// Destroys an object and its children at the end of this frame, or once `delay` seconds of
    /// scaled time have passed. Weak handles read null from then on.
    void Destroy(SceneObject& object, float delay = 0);
    /// Destroys one component at the end of this frame.
    void Destroy(Component& component);

    /// Destroys every object now (OnDisable, OnDestroy), as the scene's end does; for an orderly stop
    /// while the systems the components use still exist.
    void DestroyAllObjects();

    /// Runs one frame of `realDeltaSeconds` (see the frame order above).
    void Frame(float realDeltaSeconds);

    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    Scheduler& GetScheduler() { return scheduler; }
    TemplateRegistry& GetTemplates() { return templates; }

    /// Adds a system to the frame; it is not owned.
    void AddSystem(ISceneSystem& system);
    void RemoveSystem(ISceneSystem& system);

    /// Registers a shared service object (not owned) by type, for components to find.
    template <typename T> void SetService(T* service) { services[std::type_index(typeid(T))] = service; }
    template <typename T> T* GetService() const
    {
        const auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// The scene's list of running components of kind T (made on first use; it lives as long as the
    /// scene, longer than any of its components).
    template <typename T> RunningList<T>& Running()
    {
        auto& slot = runningLists[std::type_index(typeid(T))];
        if (!slot)
        {
            slot = std::make_shared<RunningList<T>>();
        }
        return *static_cast<RunningList<T>*>(slot.get());
    }

    /// Tells every active component that the application went to (true) or came back from (false)
    /// the background.
    void SendApplicationPause(bool paused);

    /// Whether anyone sees the scene (a window draws it). A headless run clears it, and components skip
    /// work that only moves what is drawn (wheels, rolls, trails, labels facing the camera).
    bool Viewed() const { return viewed; }
    void SetViewed(bool value) { viewed = value; }

    /// Objects without a parent, in creation order.
    std::vector<SceneObject*> RootObjects() const;
    /// A root object by name, or a path "Root/Child/Grandchild"; null when absent.
    SceneObject* Find(std::string_view path) const;
    /// Live objects (destroy requests not yet carried out included).
    std::size_t ObjectCount() const { return objects.size(); }

private:
    SceneObject& Build(std::string_view templateName, Transform* parent, const Vec3* position,
                       const Quat* rotation);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void Awaken(SceneObject& root);
    void CallStarts();
    void RunPhase(std::size_t phase);
    /// A component starts running: it joins the phase lists it still has work in.
    void JoinPhases(Component& component);
    /// A component stops running or goes away: it leaves every phase list.
    void LeavePhases(Component& component);
    void LeavePhase(Component& component, std::size_t phase);
    /// Closes the holes left in a phase list by components that left it.
    void CompactPhase(std::size_t phase);
    /// The base version of that phase ran: the component has no work there.
    static bool NothingToDoIn(const Component& component, std::size_t phase);
    void PhysicsStep();
    void ProcessDestroys(bool all);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    /// Takes these unlinked objects (a subtree, root first) off the object list and deletes them.
    void RemoveObjects(const std::vector<SceneObject*>& gone);
    /// An empty list for a subtree walk, with the capacity of one used before; Awaken and DestroyNow
    /// may nest, so each walk takes its own and gives it back when done.
    std::vector<SceneObject*> TakeSubtreeList();
    void GiveBackSubtreeList(std::vector<SceneObject*> list);
    bool Building() const { return buildDepth > 0; }

    Time time;
    bool viewed = true;
    Scheduler scheduler;
    TemplateRegistry templates;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> components; ///< every live component, in creation order
    /// Per phase (FixedUpdate, Update, LateUpdate), the running components (between OnEnable and
    /// OnDisable) that may still have work in it, in creation order (with holes where some left): one whose
    /// base version ran once leaves the list, and disabled or inactive ones are not in it, so idle components
    /// cost nothing.
    std::vector<Component*> phaseLists[3];
    /// Per phase, the slot being called while that phase runs (-1 before the first), kept pointing at
    /// the same component when components join or leave the list meanwhile; no phase runs: unused.
    std::ptrdiff_t phaseCursors[3] = {-1, -1, -1};
    bool phaseRunning[3] = {};
    std::uint64_t phaseCalledOrders[3] = {}; ///< per running phase, the creation order of the one called
    std::size_t phaseHoles[3] = {}; ///< per phase, the slots emptied since the list was last compacted
    std::uint64_t nextCreationOrder = 0;
    std::vector<Component*> pendingStarts;
    struct DestroyRequest
    {
        SceneObject* object;
        std::shared_ptr<const struct Lifetime> life;
        double at;
    };
    std::vector<DestroyRequest> destroyRequests;
    std::vector<Component*> componentDestroyRequests;
    std::vector<ISceneSystem*> systems;
    std::vector<SceneObject*> goneById; ///< RemoveObjects' sorted copy, kept with its storage
    std::vector<std::vector<SceneObject*>> spareSubtreeLists; ///< given back by finished subtree walks
    std::unordered_map<std::type_index, void*> services;
    std::unordered_map<std::type_index, std::shared_ptr<void>> runningLists;
    std::uint32_t nextObjectId = 1;
    int buildDepth = 0;
    bool componentsRemoved = false;

    friend class SceneObject;
    friend class Component;
};

} // namespace Engine
