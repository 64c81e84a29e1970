#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle by anchors, a pivot and
// offsets. Canvas space: x right, y up, origin at the bottom-left corner of the canvas, canvas units.
//
// The parent is the nearest ancestor with a RectTransform; the root Canvas object is the whole canvas.
// Anchors pick a region of the parent (0..1 of its width and height); the element's size is that
// region plus sizeDelta; anchoredPosition is the offset of the pivot from the anchor reference point
// (the point between anchorMin and anchorMax at the pivot's fractions). The object's Transform local
// scale (x and y) scales the rectangle about its pivot, and the children's with it; the Transform's
// local position and rotation are not used by the interface.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Engine::UI
{

class Canvas;

/// Anchors, pivot, position and size of an interface element.
class RectTransform : public Component
{
public:
    /// Lower-left anchor, fractions 0..1 of the parent rectangle (std::out_of_range outside).
    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 value);
    /// Upper-right anchor, fractions 0..1 of the parent rectangle (std::out_of_range outside).
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 value);
    /// Sets both anchors.
    void SetAnchors(Vec2 min, Vec2 max);
    /// The point the element is placed and scaled about, fractions 0..1 of its own rectangle.
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    /// Offset of the pivot from the anchor reference point, canvas units.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 value);
    /// Size added to the anchored region, canvas units (the size itself when both anchors coincide).
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);

    /// The size in canvas units before scaling (width and height of Rect()).
    Vec2 Size() const { return Rect().size; }
    /// The size Size() gives when the parent's size is `parentSize` (canvas units); lets a parent that
    /// knows its own size measure many children without each walking up to the canvas. For an element
    /// inside a parent rectangle, which is never a root canvas.
    Vec2 SizeInParentOf(Vec2 parentSize) const;
    /// Sets sizeDelta so that the size under the current anchors becomes `size` (canvas units).
    void SetSize(Vec2 size);

    /// The rectangle in the parent's space: origin at the parent rectangle's bottom-left corner, in the
    /// parent's unscaled units. This, WorldRect and SetSize first place the children of the layout
    /// groups left stale in a scene nobody views (LayoutGroup::RebuildStale).
    UI::Rect Rect() const;
    /// The rectangle in canvas space, with this object's and every parent's local scale applied.
    UI::Rect WorldRect() const;

    /// The nearest ancestor RectTransform, or null.
    RectTransform* ParentRect() const;
    /// The root canvas this element belongs to, or null.
    Canvas* GetCanvas() const;

private:
    /// Where a rectangle's local space lies in canvas space.
    struct Frame
    {
        Vec2 size{0, 0};   ///< unscaled size, the space children are laid out in
        Vec2 origin{0, 0}; ///< canvas position of the local bottom-left corner
        Vec2 scale{1, 1};  ///< canvas units per local unit
    };
    Frame WorldFrame() const;
    Frame ParentFrame() const;
    UI::Rect LocalRect(Vec2 parentSize) const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

} // namespace Engine::UI
