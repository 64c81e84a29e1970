#pragma once
// Where a canvas lies in the window: canvas units (y up) to window units (y down, ImGui's space).

#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

#include <algorithm>

namespace Engine
{

/// An axis-aligned box in window units, min the top-left corner.
struct ScreenBox
{
    ImVec2 min; ///< top-left corner, window units
    ImVec2 max; ///< bottom-right corner, window units

    /// Width, window units.
    float Width() const { return max.x - min.x; }
    /// Height, window units.
    float Height() const { return max.y - min.y; }
    /// The middle point, window units.
    ImVec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

/// The mapping of one canvas onto the window. A canvas whose screen size lags behind the window is
/// stretched onto it, so the interface always covers the whole window.
class CanvasView
{
public:
    /// The mapping of the canvas onto a window of the given size (window units).
    CanvasView(const UI::Canvas& canvas, Vec2 windowSize)
        : unit(canvas.ScaleFactor() * windowSize / canvas.ScreenSize()), windowHeight(windowSize.y)
    {
    }

    /// A canvas point in window units.
    ImVec2 Point(Vec2 canvasPoint) const
    {
        return {canvasPoint.x * unit.x, windowHeight - canvasPoint.y * unit.y};
    }
    /// A canvas rectangle (any sign of size) as a window box.
    ScreenBox Box(const UI::Rect& rect) const
    {
        const ImVec2 a = Point(rect.min);
        const ImVec2 b = Point(rect.Max());
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    /// A vertical canvas length (a font size) in window units.
    float Height(float canvasLength) const { return canvasLength * unit.y; }

private:
    Vec2 unit;          ///< window units per canvas unit, per axis
    float windowHeight; ///< window units
};

} // namespace Engine
