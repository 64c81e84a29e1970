#pragma once
// A link from an interface component to a component on another object of the interface, set by a template
// (a path inside the instance) or by code. Templates build every object before any component, and the
// components of a tree in order, so a component cannot be looked up while the linking one is created: the
// link holds the object and finds the component when it is used.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <string>

namespace Tarvik::UI::Common
{

/// A weak link to the first T on an object; reads null when the object is gone or has no T.
template <typename T> class ObjectLink
{
public:
    /// No link.
    ObjectLink() = default;
    /// Links the object (null for no link).
    ObjectLink(Engine::SceneObject* object) : object(object) {}
    /// Links the object.
    ObjectLink(Engine::SceneObject& object) : object(&object) {}
    /// Links the object a component lives on.
    ObjectLink(T& component) : object(&component.GetSceneObject()) {}

    /// The linked object, or null.
    Engine::SceneObject* Object() const { return object.Get(); }
    /// The object's T, or null.
    T* Get() const
    {
        Engine::SceneObject* target = object.Get();
        return target ? target->GetComponent<T>() : nullptr;
    }
    /// The object's T, or null.
    T* operator->() const { return Get(); }
    /// True when the object exists and has a T.
    explicit operator bool() const { return Get() != nullptr; }
    /// The object's T; std::invalid_argument "<owner>: field '<field>' has no <what>" when it is missing.
    T& Require(const std::string& owner, const std::string& field, const std::string& what) const
    {
        if (T* component = Get())
        {
            return *component;
        }
        throw std::invalid_argument(owner + ": field '" + field + "' has no " + what);
    }

private:
    Engine::Ref<Engine::SceneObject> object;
};

/// Shows or hides a linked object; nothing when the link is empty.
inline void SetLinkedActive(Engine::SceneObject* object, bool active)
{
    if (object != nullptr)
    {
        object->SetActive(active);
    }
}

} // namespace Tarvik::UI::Common
