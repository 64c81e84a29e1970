#pragma once
// Interfaces a component implements to hear the pointer, and the lookup that finds them. The canvas
// calls them from the phase that routes the pointer (PointerRouter: Update).
//
// A handler is looked up on the object the pointer hit and then up its ancestors: the first object with
// an active and enabled component implementing the interface handles the event, and every such
// component of that object gets it (a Button and a press animation on one object both hear the press).

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace Engine::UI
{

/// Hears the pointer going down on it.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down over this object (or a child without its own handler).
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Hears the release of a press it received, wherever the pointer is then.
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that went down on this object was lifted or cancelled.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// Hears a click: down and up over the same object.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    /// The pointer went down and was released over this object.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// Hears the pointer dragging after it went down on it.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    /// The drag starts: the pointer moved past the canvas's drag threshold (or at once, see below).
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    /// The pointer moved during the drag.
    virtual void OnDrag(const PointerEventData& data) = 0;
    /// The drag ended: the pointer was lifted or cancelled.
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
    /// False to start dragging at the first movement (sliders), true to wait for the drag threshold.
    virtual bool UsesDragThreshold() const { return true; }
};

/// The active and enabled components of the object that implement I.
template <typename I> std::vector<I*> HandlersOn(const SceneObject& object)
{
    std::vector<I*> handlers;
    for (const auto& component : object.Components())
    {
        if (component->IsActiveAndEnabled())
        {
            if (auto* handler = dynamic_cast<I*>(component.get()))
            {
                handlers.push_back(handler);
            }
        }
    }
    return handlers;
}

/// True when the object has an active and enabled component that implements I.
template <typename I> bool HasHandler(const SceneObject& object)
{
    for (const auto& component : object.Components())
    {
        if (component->IsActiveAndEnabled() && dynamic_cast<I*>(component.get()))
        {
            return true;
        }
    }
    return false;
}

/// The object itself or its nearest ancestor that has an active and enabled I, or null.
template <typename I> SceneObject* FindHandlerObject(SceneObject* object)
{
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
    {
        if (HasHandler<I>(t->GetSceneObject()))
        {
            return &t->GetSceneObject();
        }
    }
    return nullptr;
}

} // namespace Engine::UI
