#include "engine/ui/PointerRouter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputPointer.h"

#include <algorithm>
#include <vector>

namespace Engine::UI
{

namespace
{
// Where an object sits in the hierarchy: its root's creation number, then the child index at each level.
// Comparing these keys orders objects depth first, a parent before its children.
std::vector<std::size_t> HierarchyKey(const SceneObject& object)
{
    std::vector<std::size_t> key;
    const Transform* t = &object.GetTransform();
    for (; t->Parent(); t = t->Parent())
    {
        const auto& siblings = t->Parent()->Children();
        key.push_back(
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    key.push_back(t->GetSceneObject().Id());
    std::reverse(key.begin(), key.end());
    return key;
}
} // namespace

void RoutePointer(Scene& scene, const PointerEvent& event)
{
    // Hierarchy order, and attachment order for canvases on one object.
    struct Entry
    {
        std::vector<std::size_t> path;
        std::size_t slot;
        Canvas* canvas;
    };
    std::vector<Entry> ordered;
    for (Canvas* canvas : Canvas::Running(scene))
    {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
        {
            const auto& attached = canvas->GetSceneObject().Components();
            const auto slot = std::find_if(attached.begin(), attached.end(),
                                           [&](const auto& c) { return c.get() == canvas; }) -
                              attached.begin();
            ordered.push_back(
                {HierarchyKey(canvas->GetSceneObject()), static_cast<std::size_t>(slot), canvas});
        }
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const Entry& a, const Entry& b)
              { return a.path != b.path ? a.path < b.path : a.slot < b.slot; });
    std::vector<Canvas*> canvases;
    canvases.reserve(ordered.size());
    for (const auto& entry : ordered)
    {
        canvases.push_back(entry.canvas);
    }
    // Reversed hierarchy order, then a stable sort: the canvas drawn last is asked first.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() > b->SortingOrder(); });
    for (Canvas* canvas : canvases)
    {
        const bool taken = canvas->ProcessPointer(event);
        if (taken && event.action == PointerAction::Down)
        {
            return;
        }
    }
}

void PointerRouter::Update()
{
    const Input* source = input ? input : GetScene().GetService<Input>();
    if (!source)
    {
        return;
    }
    for (const PointerEvent& event : PointerEventsFromInput(*source))
    {
        RoutePointer(GetScene(), event);
    }
}

} // namespace Engine::UI
