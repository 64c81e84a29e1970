#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{

SceneObject::SceneObject(Scene& ownerScene, std::string objectName, std::uint32_t objectId)
    : scene(ownerScene), name(std::move(objectName)), id(objectId), transform(*this)
{
}

SceneObject::~SceneObject()
{
    lifetime->alive = false;
}

void SceneObject::SetLayer(int value)
{
    if (value < 0 || value > 31)
    {
        throw std::out_of_range("Layer " + std::to_string(value) + " is outside 0..31.");
    }
    if (value != layer)
    {
        layer = value;
        // The physics world mirrors layers too; it hears of the change as of a move.
        transform.TellWatcher();
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.owner = this;
    c.ownerFlags = &flags;
    components.push_back(std::move(component));
    scene.RegisterComponent(c);
    if (!scene.Building() && flags.activeInHierarchy && !flags.destroyRequested)
    {
        c.awoken = true;
        c.Awake();
        if (c.enabled && !c.destroyRequested && flags.activeInHierarchy && !c.runningEnabled)
        {
            c.CallEnable();
        }
    }
}

void SceneObject::SendCollisionEnter(const Collision& collision)
{
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        if (Component& c = *components[i]; c.IsActiveAndEnabled())
        {
            c.OnCollisionEnter(collision);
        }
    }
}

void SceneObject::SendTriggerEnter(Collider& other)
{
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        if (Component& c = *components[i]; c.IsActiveAndEnabled())
        {
            c.OnTriggerEnter(other);
        }
    }
}

void SceneObject::SendTriggerExit(Collider& other)
{
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        if (Component& c = *components[i]; c.IsActiveAndEnabled())
        {
            c.OnTriggerExit(other);
        }
    }
}

void SceneObject::SetActive(bool value)
{
    if (activeSelf == value)
    {
        return;
    }
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged()
{
    RefreshActiveInHierarchy();
}

namespace
{
// Updates the flags of a whole subtree first, so that callbacks see a consistent hierarchy.
void CollectFlipped(SceneObject& object, bool parentActive, std::vector<SceneObject*>& flipped,
                    bool (*update)(SceneObject&, bool))
{
    const bool changed = update(object, parentActive);
    if (!changed)
    {
        return;
    }
    flipped.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
    {
        CollectFlipped(child->GetSceneObject(), object.ActiveInHierarchy(), flipped, update);
    }
}
} // namespace

void SceneObject::RefreshActiveInHierarchy()
{
    const Transform* parent = transform.Parent();
    const bool parentActive = parent ? parent->GetSceneObject().ActiveInHierarchy() : true;
    // One list per nesting level (an activation callback may switch other objects), each kept with its
    // storage for the next time: switching objects on and off allocates nothing once the lists have grown.
    // A deque, so that a deeper level added meanwhile does not move the lists of the levels above it.
    thread_local std::deque<std::vector<SceneObject*>> flippedLists;
    thread_local std::size_t depth = 0;
    if (flippedLists.size() <= depth)
    {
        flippedLists.emplace_back();
    }
    std::vector<SceneObject*>& flipped = flippedLists[depth];
    flipped.clear();
    struct Level
    {
        std::size_t& depth;
        explicit Level(std::size_t& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } const level(depth);
    CollectFlipped(*this, parentActive, flipped,
                   [](SceneObject& o, bool parentIsActive)
                   {
                       const bool now = o.activeSelf && parentIsActive;
                       if (now == o.flags.activeInHierarchy)
                       {
                           return false;
                       }
                       o.flags.activeInHierarchy = now;
                       return true;
                   });
    for (SceneObject* object : flipped)
    {
        object->ApplyActivation(object->flags.activeInHierarchy);
    }
}

void SceneObject::ApplyActivation(bool becameActive)
{
    if (flags.destroyRequested && becameActive)
    {
        return;
    }
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        Component& c = *components[i];
        if (c.destroyRequested)
        {
            continue;
        }
        if (becameActive)
        {
            if (!flags.activeInHierarchy)
            {
                return; // a callback deactivated the object again
            }
            if (!c.awoken && !scene.Building())
            {
                c.awoken = true;
                c.Awake();
            }
            if (c.awoken && c.enabled && !c.runningEnabled && flags.activeInHierarchy)
            {
                c.CallEnable();
            }
        }
        else if (c.runningEnabled)
        {
            c.CallDisable();
        }
    }
}

} // namespace Engine
