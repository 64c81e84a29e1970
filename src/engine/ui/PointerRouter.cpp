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
/// One root canvas and where it sits in the hierarchy: its key (the root's creation number, then the
/// child index at each level) is keys[begin, end) of the routing's lists, and slot its place among
/// the components of its object.
struct Entry
{
    std::size_t begin;
    std::size_t end;
    std::size_t slot;
    Canvas* canvas;
};

/// The lists one routing fills; kept from call to call so that routing every frame allocates nothing
/// once they have grown to the number of canvases.
struct RoutingLists
{
    std::vector<std::size_t> keys;
    std::vector<Entry> entries;
    std::vector<Canvas*> canvases;
    bool inUse = false;
};

// Appends the object's hierarchy key to `keys`. Comparing these keys orders objects depth first, a
// parent before its children.
void AppendHierarchyKey(const SceneObject& object, std::vector<std::size_t>& keys)
{
    const std::size_t begin = keys.size();
    const Transform* t = &object.GetTransform();
    for (; t->Parent(); t = t->Parent())
    {
        const auto& siblings = t->Parent()->Children();
        keys.push_back(
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    keys.push_back(t->GetSceneObject().Id());
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end());
}

void Route(Scene& scene, const PointerEvent& event, RoutingLists& lists)
{
    lists.keys.clear();
    lists.entries.clear();
    lists.canvases.clear();
    for (Canvas* canvas : Canvas::Running(scene))
    {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
        {
            const auto& attached = canvas->GetSceneObject().Components();
            const auto slot = std::find_if(attached.begin(), attached.end(),
                                           [&](const auto& c) { return c.get() == canvas; }) -
                              attached.begin();
            const std::size_t begin = lists.keys.size();
            AppendHierarchyKey(canvas->GetSceneObject(), lists.keys);
            lists.entries.push_back({begin, lists.keys.size(), static_cast<std::size_t>(slot), canvas});
        }
    }
    // The canvas drawn last is asked first: the highest SortingOrder, and among equals the later in
    // hierarchy order (then in attachment order on one object). One sort of unequal keys: std::sort
    // needs no buffer, where a stable sort would take one from the heap on every event.
    const std::vector<std::size_t>& keys = lists.keys;
    std::sort(lists.entries.begin(), lists.entries.end(),
              [&keys](const Entry& a, const Entry& b)
              {
                  if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
                  {
                      return a.canvas->SortingOrder() > b.canvas->SortingOrder();
                  }
                  const auto aBegin = keys.begin() + static_cast<std::ptrdiff_t>(a.begin);
                  const auto aEnd = keys.begin() + static_cast<std::ptrdiff_t>(a.end);
                  const auto bBegin = keys.begin() + static_cast<std::ptrdiff_t>(b.begin);
                  const auto bEnd = keys.begin() + static_cast<std::ptrdiff_t>(b.end);
                  if (!std::equal(aBegin, aEnd, bBegin, bEnd))
                  {
                      return std::lexicographical_compare(bBegin, bEnd, aBegin, aEnd);
                  }
                  return a.slot > b.slot;
              });
    for (const auto& entry : lists.entries)
    {
        lists.canvases.push_back(entry.canvas);
    }
    for (Canvas* canvas : lists.canvases)
    {
        const bool taken = canvas->ProcessPointer(event);
        if (taken && event.action == PointerAction::Down)
        {
            return;
        }
    }
}
} // namespace

void RoutePointer(Scene& scene, const PointerEvent& event)
{
    // A handler that routes another event from inside a routing gets lists of its own.
    static thread_local RoutingLists shared;
    if (shared.inUse)
    {
        RoutingLists nested;
        Route(scene, event, nested);
        return;
    }
    shared.inUse = true;
    try
    {
        Route(scene, event, shared);
    }
    catch (...)
    {
        shared.inUse = false;
        throw;
    }
    shared.inUse = false;
}

void PointerRouter::Update()
{
    const Input* source = input ? input : GetScene().GetService<Input>();
    if (!source)
    {
        return;
    }
    PointerEventsFromInput(*source, events);
    for (const PointerEvent& event : events)
    {
        RoutePointer(GetScene(), event);
    }
}

} // namespace Engine::UI
