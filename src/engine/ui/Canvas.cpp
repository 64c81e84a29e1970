/*
 * Converts between window and canvas units, finds the graphic under a point, and hands pointer
 * events to the dispatcher in both coordinate systems. ScaleFactor underlies each conversion, and
 * the setters reject the sizes that would break its divisions and logarithms. Enabling puts the
 * canvas in the scene's running list, and disabling or destruction takes it out.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::UI
{
Canvas::~Canvas()
{
    // Still set only if OnDisable hasn't run since the last OnEnable; without this the list would
    // keep a dangling pointer.
    if (runningList != nullptr)
    {
        runningList->Leave(this);
    }
}

const std::vector<Canvas*>& Canvas::Running(Scene& scene)
{
    return scene.Running<Canvas>().All();
}

void Canvas::SetReferenceResolution(Vec2 value)
{
    // Written as a negated comparison so that NaN is rejected too.
    if (!(value.x > 0 && value.y > 0) || !std::isfinite(value.x) || !std::isfinite(value.y))
    {
        throw std::out_of_range("[UI] reference resolution must be above zero");
    }
    referenceResolution = value;
}

void Canvas::SetMatchWidthOrHeight(float value)
{
    if (!(value >= 0 && value <= 1))
    {
        throw std::out_of_range("[UI] matchWidthOrHeight must lie in 0..1, got " + std::to_string(value));
    }
    matchWidthOrHeight = value;
}

void Canvas::SetScreenSize(float width, float height)
{
    if (!(width > 0 && height > 0) || !std::isfinite(width) || !std::isfinite(height))
    {
        throw std::out_of_range("[UI] screen size must be above zero, got " + std::to_string(width) + " x " +
                                std::to_string(height));
    }
    screenSize = {width, height};
}

void Canvas::SetDragThreshold(float value)
{
    if (!(value >= 0) || !std::isfinite(value))
    {
        throw std::out_of_range("[UI] drag threshold must be zero or more");
    }
    dragThreshold = value;
}

float Canvas::ScaleFactor() const
{
    // Averaging in log space makes a screen twice as wide and half as tall come out at scale 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // A 2160 x 1920 screen over a 1080 x 1920 reference gives logs 1 and 0; at match 0.5 the
    // result is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Vec2 Canvas::Size() const
{
    return screenSize / ScaleFactor();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const
{
    // The flip comes before the division because the screen height is in window units. At scale 2
    // and height 1920, (100, 1720) becomes (50, 100).
    return Vec2(screenPoint.x, screenSize.y - screenPoint.y) / ScaleFactor();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const
{
    const Vec2 scaled = canvasPoint * ScaleFactor();
    return {scaled.x, screenSize.y - scaled.y};
}

bool Canvas::IsRootCanvas() const
{
    // The search starts at the parent, as this object holds a canvas itself.
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetSceneObject().GetComponentInParent<Canvas>();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const
{
    std::vector<Graphic*> graphics;
    for (Graphic* graphic : GetSceneObject().GetComponentsInChildren<Graphic>())
    {
        if (graphic->Enabled())
        {
            graphics.push_back(graphic);
        }
    }
    return graphics;
}

namespace
{
// The topmost graphic under the point in this object's subtree: the reverse of the draw order (children
// from the last, then the object's own graphics from the last attached), walked in place rather than
// collected into a list first, as a press is routed on every frame the pointer is down.
Graphic* TopmostHit(const SceneObject& object, Vec2 canvasPoint)
{
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!object.ActiveInHierarchy())
    {
        return nullptr;
    }
    const auto& children = object.GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
    {
        // Children are tried without testing the parent's rectangle, so a child lying outside its
        // parent can still be hit.
        if (Graphic* hit = TopmostHit((*child)->GetSceneObject(), canvasPoint))
        {
            return hit;
        }
    }
    const auto& components = object.Components();
    for (auto component = components.rbegin(); component != components.rend(); ++component)
    {
        auto* graphic = dynamic_cast<Graphic*>(component->get());
        // A graphic that fails the test doesn't block the search, which goes on to whatever is
        // drawn beneath it.
        if (graphic && graphic->Enabled() && graphic->HitTest(canvasPoint))
        {
            return graphic;
        }
    }
    return nullptr;
}
} // namespace

Graphic* Canvas::Raycast(Vec2 canvasPoint) const
{
    return TopmostHit(GetSceneObject(), canvasPoint);
}

bool Canvas::ProcessPointer(const PointerEvent& event)
{
    if (!IsActiveAndEnabled())
    {
        return false;
    }
    return dispatcher.Process(event.action, ScreenToCanvas(event.screenPosition), event.screenPosition);
}

void Canvas::OnEnable()
{
    // The list is remembered so that leaving it needs no access to the scene, even in the
    // destructor.
    runningList = &GetScene().Running<Canvas>();
    runningList->Join(this);
}

void Canvas::OnDisable()
{
    if (runningList != nullptr)
    {
        runningList->Leave(this);
        // Cleared so that the destructor doesn't leave a second time.
        runningList = nullptr;
    }
    // The canvas is already out of the running list when the held press is cancelled.
    dispatcher.Cancel();
}

} // namespace Engine::UI
