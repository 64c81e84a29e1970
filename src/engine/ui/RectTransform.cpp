/*
 * Resolves rectangles on demand by walking up the parent chain and caches none of them, so a
 * changed anchor, offset or scale shows in the next read. ParentFrame and WorldFrame call each
 * other up to the root canvas, and on the way back LocalRect places each element in its parent.
 * Rect, WorldRect and SetSize rebuild stale layout groups before measuring; the private helpers
 * rely on that having been done.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::UI
{
namespace
{

void CheckFraction(Vec2 value, const char* what)
{
    // The negated test also rejects NaN, for which every comparison is false.
    if (!(value.x >= 0 && value.x <= 1 && value.y >= 0 && value.y <= 1))
    {
        throw std::out_of_range(std::string("[UI] ") + what + " must lie in 0..1, got (" +
                                std::to_string(value.x) + ", " + std::to_string(value.y) + ")");
    }
}

void CheckFinite(Vec2 value, const char* what)
{
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
    {
        throw std::invalid_argument(std::string("[UI] ") + what + " must be finite");
    }
}

bool IsRootCanvasObject(const SceneObject& object)
{
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

} // namespace

void RectTransform::SetAnchorMin(Vec2 value)
{
    CheckFraction(value, "anchorMin");
    anchorMin = value;
}

void RectTransform::SetAnchorMax(Vec2 value)
{
    CheckFraction(value, "anchorMax");
    anchorMax = value;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    // Both values are checked before either is stored, so a throw leaves the old pair intact.
    CheckFraction(min, "anchorMin");
    CheckFraction(max, "anchorMax");
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::SetPivot(Vec2 value)
{
    CheckFraction(value, "pivot");
    pivot = value;
}

void RectTransform::SetAnchoredPosition(Vec2 value)
{
    CheckFinite(value, "anchoredPosition");
    anchoredPosition = value;
}

void RectTransform::SetSizeDelta(Vec2 value)
{
    CheckFinite(value, "sizeDelta");
    sizeDelta = value;
}

void RectTransform::SetSize(Vec2 size)
{
    CheckFinite(size, "size");
    LayoutGroup::RebuildStale();
    // Inverts the size formula of LocalRect: in a parent 400 wide, anchors 0.25 and 0.75 span 200,
    // so a size of 250 stores a sizeDelta of 50.
    sizeDelta = size - ParentFrame().size * (anchorMax - anchorMin);
}

UI::Rect RectTransform::LocalRect(Vec2 parentSize) const
{
    const Vec2 lo = parentSize * anchorMin;
    const Vec2 hi = parentSize * anchorMax;
    const Vec2 size = hi - lo + sizeDelta;
    // With anchors at 100 and 300, pivot 0.5 and offset 10 the pivot lands at 210; a width of 250
    // then starts at 85.
    const Vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
    return {pivotPoint - size * pivot, size};
}

UI::Rect RectTransform::Rect() const
{
    // A scene nobody views places the children of its layout groups only when a rectangle is read.
    LayoutGroup::RebuildStale();
    if (IsRootCanvasObject(GetSceneObject()))
    {
        return {{0, 0}, GetSceneObject().GetComponent<Canvas>()->Size()};
    }
    return LocalRect(ParentFrame().size);
}

Vec2 RectTransform::SizeInParentOf(Vec2 parentSize) const
{
    return LocalRect(parentSize).size;
}

RectTransform::Frame RectTransform::ParentFrame() const
{
    // Ancestors with neither a RectTransform nor a root canvas are skipped, so their scale has no
    // effect.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    {
        const SceneObject& object = t->GetSceneObject();
        if (const auto* rect = object.GetComponent<RectTransform>())
        {
            return rect->WorldFrame();
        }
        if (IsRootCanvasObject(object))
        {
            return {object.GetComponent<Canvas>()->Size(), {0, 0}, {1, 1}};
        }
    }
    // Without such an ancestor the parent size is zero and the scale one, which leaves sizeDelta
    // as the whole size.
    return {};
}

RectTransform::Frame RectTransform::WorldFrame() const
{
    if (IsRootCanvasObject(GetSceneObject()))
    {
        return {GetSceneObject().GetComponent<Canvas>()->Size(), {0, 0}, {1, 1}};
    }
    const Frame parent = ParentFrame();
    const UI::Rect local = LocalRect(parent.size);
    const Vec3& localScale = GetTransform().LocalScale();
    const Vec2 scale = parent.scale * Vec2(localScale.x, localScale.y);
    // The pivot is placed with the parent's scale alone, then the origin steps back by the fully
    // scaled size, so scaling keeps the pivot still. Width 100 from 0, pivot 0.5 and local scale 2
    // under an unscaled parent give pivot 50 and origin -50.
    const Vec2 pivotInCanvas = parent.origin + (local.min + local.size * pivot) * parent.scale;
    return {local.size, pivotInCanvas - local.size * pivot * scale, scale};
}

UI::Rect RectTransform::WorldRect() const
{
    LayoutGroup::RebuildStale();
    const Frame frame = WorldFrame();
    return {frame.origin, frame.size * frame.scale};
}

RectTransform* RectTransform::ParentRect() const
{
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    {
        if (auto* rect = t->GetSceneObject().GetComponent<RectTransform>())
        {
            return rect;
        }
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const
{
    Canvas* root = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
    {
        if (auto* canvas = t->GetSceneObject().GetComponent<Canvas>())
        {
            // Overwritten at each canvas found, so the outermost one wins.
            root = canvas;
        }
    }
    return root;
}

} // namespace Engine::UI
