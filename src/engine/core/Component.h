#pragma once
// A behaviour attached to a scene object. The scene calls its lifecycle methods in the frame order
// written down in Scene.h:
//   Awake        once, when the component exists on an active object (at AddComponent, or at the
//                first activation of its object; after the whole template is built when instantiated)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every physics step (before the world step), while active and enabled
//   Update       every frame, while active and enabled
//   LateUpdate   every frame after routines, while active and enabled
//   OnDisable    each time it stops being active and enabled (its routines are stopped first)
//   OnDestroy    once, when it is destroyed (at the end of the frame), if it was awake
//   OnCollisionEnter / OnTriggerEnter / OnTriggerExit   after the world step that found them
//   OnApplicationPause   when the application goes to or returns from the background

#include "engine/core/Lifetime.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <memory>

namespace Engine
{

class SceneObject;
class Scene;
class Transform;
class Time;
class Collider;
struct Collision;

/// The activity flags of a scene object, kept where its components can read them without a call.
struct ObjectFlags
{
    bool activeInHierarchy = true; ///< active itself and every ancestor active
    bool destroyRequested = false; ///< being destroyed
};

class Component
{
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The object this component is attached to.
    SceneObject& GetSceneObject() const { return *owner; }
    /// The object's transform.
    Transform& GetTransform() const;
    /// The scene the object lives in.
    Scene& GetScene() const;
    /// The scene's clock.
    const Time& GetTime() const;

    /// Whether the component wants to run; it runs only while its object is active in the hierarchy.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const
    {
        return enabled && !destroyRequested && ownerFlags && ownerFlags->activeInHierarchy &&
               !ownerFlags->destroyRequested;
    }
    /// Liveness flag for weak handles.
    std::shared_ptr<const Lifetime> LifetimeToken() const { return lifetime; }

    /// Starts a routine owned by this component: it runs at once until its first suspension and is
    /// stopped when the component is disabled or destroyed. Refused (empty handle, warning) while the
    /// component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component.
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    /// Stops all routines of this component.
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the component has nothing to do in that phase, so the scene stops
    // calling it there (most components, like the field's tiles, have no per-frame work). An override
    // must therefore never call the base version.
    virtual void FixedUpdate() { skipFixedUpdate = true; }
    virtual void Update() { skipUpdate = true; }
    virtual void LateUpdate() { skipLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    void CallEnable();
    void CallDisable();

    SceneObject* owner = nullptr;
    const ObjectFlags* ownerFlags = nullptr; ///< the owner's flags, read by IsActiveAndEnabled
    std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>();
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool runningEnabled = false; ///< OnEnable was called and OnDisable not yet
    bool destroyRequested = false;
    bool skipFixedUpdate = false;
    bool skipUpdate = false;
    bool skipLateUpdate = false;
    std::size_t registryIndex = 0;   ///< slot in the scene's component list
    std::uint64_t creationOrder = 0; ///< when the scene registered it; orders the phase lists
    /// Slot in the scene's FixedUpdate, Update and LateUpdate lists, or NOT_LISTED while it is not in one.
    std::size_t phaseIndex[3] = {NOT_LISTED, NOT_LISTED, NOT_LISTED};
    static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);

    friend class SceneObject;
    friend class Scene;
};

} // namespace Engine
