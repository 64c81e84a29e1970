/*
 * Derives a graphic's drawn colour, rectangle and pointer hits from its own fields, its
 * RectTransform and the groups above it. Each query looks these up afresh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI
{

float Graphic::EffectiveAlpha() const
{
    return color.a * GroupAlpha(GetSceneObject());
}

Engine::Color Graphic::DrawColor() const
{
    Engine::Color drawn = color;
    // Changes the copy only, so group fading never builds up in the stored tint.
    drawn.a = EffectiveAlpha();
    return drawn;
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetSceneObject().GetComponent<RectTransform>();
}

UI::Rect Graphic::WorldRect() const
{
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->WorldRect() : UI::Rect{};
}

Canvas* Graphic::GetCanvas() const
{
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

bool Graphic::HitTest(Vec2 canvasPoint) const
{
    const RectTransform* rect = GetRectTransform();
    // The null check must precede WorldRect(), and alpha plays no part in the test.
    return raycastTarget && rect && IsActiveAndEnabled() && GroupsAllowRaycasts(GetSceneObject()) &&
           rect->WorldRect().Contains(canvasPoint);
}

} // namespace Engine::UI
