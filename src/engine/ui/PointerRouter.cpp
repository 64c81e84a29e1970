#include "engine/ui/PointerRouter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputPointer.h"

#include <algorithm>
#include <vector>

namespace Engine::UI
{

void RoutePointer(Scene& scene, const PointerEvent& event)
{
    std::vector<Canvas*> canvases;
    for (const SceneObject* root : scene.RootObjects())
    {
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
        {
            if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            {
                canvases.push_back(canvas);
            }
        }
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
