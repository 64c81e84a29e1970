#pragma once
// The base of everything the interface draws: a colour, an opacity that groups fade, and whether it
// catches the pointer. A renderer reads WorldRect(), DrawColor() and the derived type's fields; the
// draw order is Canvas::GraphicsInDrawOrder().

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine::UI
{

class Canvas;
class RectTransform;

/// A drawn element of a canvas; its object needs a RectTransform to have a rectangle.
class Graphic : public Component
{
public:
    /// Tint (straight alpha).
    const Engine::Color& Color() const { return color; }
    void SetColor(const Engine::Color& value) { color = value; }
    /// Whether the pointer can hit this graphic (an invisible one included).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    /// Colour alpha times the alpha of every enabled CanvasGroup on this object and its ancestors.
    float EffectiveAlpha() const;
    /// The colour to draw with: Color() with EffectiveAlpha() as alpha.
    Engine::Color DrawColor() const;
    /// The rectangle in canvas space (empty without a RectTransform).
    UI::Rect WorldRect() const;
    /// The object's RectTransform, or null.
    RectTransform* GetRectTransform() const;
    /// The root canvas, or null.
    Canvas* GetCanvas() const;
    /// True when the pointer at this canvas point hits the graphic: a raycast target, active and enabled,
    /// allowed by its CanvasGroups, with the point inside its rectangle.
    bool HitTest(Vec2 canvasPoint) const;

private:
    Engine::Color color = Engine::Color::White();
    bool raycastTarget = true;
};

} // namespace Engine::UI
