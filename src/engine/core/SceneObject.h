#pragma once
// A node of the scene: a name, a layer, an active flag, a transform and components. Created and
// destroyed through the Scene; children go with their parent.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

class Scene;

class SceneObject
{
public:
    SceneObject(Scene& scene, std::string name, std::uint32_t id);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// Physics and rendering layer, 0..31 (std::out_of_range otherwise).
    int Layer() const { return layer; }
    void SetLayer(int value);
    /// A number unique in the scene, in creation order.
    std::uint32_t Id() const { return id; }

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active: only then do its components run.
    bool ActiveInHierarchy() const { return flags.activeInHierarchy; }
    /// Activating runs Awake/OnEnable of the subtree's components that become active; deactivating
    /// runs OnDisable (and stops their routines).
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return scene; }
    /// Liveness flag for weak handles; cleared when the object is destroyed.
    std::shared_ptr<const Lifetime> LifetimeToken() const { return lifetime; }
    /// True once Destroy was called for it (it goes at the end of the frame or after its delay).
    bool IsDestroyRequested() const { return flags.destroyRequested; }

    /// Attaches a new component of type T built with the given arguments.
    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// The first component of type T (or derived), or null.
    template <typename T> T* GetComponent() const
    {
        for (const auto& c : components)
        {
            if (!c->destroyRequested)
            {
                if (auto* t = dynamic_cast<T*>(c.get()))
                {
                    return t;
                }
            }
        }
        return nullptr;
    }
    /// Every component of type T on this object.
    template <typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& c : components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested)
            {
                result.push_back(t);
            }
        }
        return result;
    }
    /// The first T on this object or a descendant (depth first); inactive ones only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !flags.activeInHierarchy)
        {
            return nullptr;
        }
        if (auto* t = GetComponent<T>())
        {
            return t;
        }
        for (const Transform* child : transform.Children())
        {
            if (auto* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }
    /// Every T on this object and its descendants (depth first).
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    /// The same into out, emptied first: a caller that keeps out asks the heap for nothing once it has
    /// held the most.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    /// The first T on this object or an ancestor.
    template <typename T> T* GetComponentInParent() const
    {
        for (const Transform* t = &transform; t; t = t->Parent())
        {
            if (auto* c = t->GetSceneObject().GetComponent<T>())
            {
                return c;
            }
        }
        return nullptr;
    }
    /// The components in attachment order.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Physics delivery (called after a world step): the message goes to every active and enabled
    /// component of this object, in attachment order.
    void SendCollisionEnter(const Collision& collision);
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);

private:
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !flags.activeInHierarchy)
        {
            return;
        }
        // The same test as GetComponents, straight into out: no list of its own for each object.
        for (const auto& c : components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested)
            {
                out.push_back(t);
            }
        }
        for (const Transform* child : transform.Children())
        {
            child->GetSceneObject().CollectInChildren<T>(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void ApplyActivation(bool becameActive);

    Scene& scene;
    std::string name;
    std::uint32_t id;
    int layer = 0;
    bool activeSelf = true;
    ObjectFlags flags;
    std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>();
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;

    friend class Transform;
    friend class Scene;
    friend class Component;
};

} // namespace Engine
