#pragma once
// The root of an interface tree: maps the screen to canvas units and routes the pointer.
//
// Canvas space: x right, y up, origin at the bottom-left corner, in canvas units. The canvas scales its
// reference resolution to the screen by a log-average of the width and height ratios, weighted by
// MatchWidthOrHeight (0 follows the width, 1 the height). Screen coordinates are window units with y
// down from the top-left corner, the units the pointer reports.
//
// Draw and hit order: depth first through the hierarchy, a parent before its children and earlier
// siblings before later ones; the topmost graphic is the last drawn. Between canvases, a higher
// SortingOrder draws (and takes the pointer) on top. A canvas is the root of its tree: a canvas placed
// below another counts as a plain element of the outer one.
//
// Frame phases: a canvas does nothing by itself each frame; PointerRouter (Update) feeds it the pointer
// and every handler runs inside that call.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RunningList.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace Engine::UI
{

class Graphic;

/// A screen-sized interface root.
class Canvas : public Component
{
public:
    /// Default reference resolution, canvas units (portrait).
    static constexpr float DEFAULT_REFERENCE_WIDTH = 1080;  ///< canvas units
    static constexpr float DEFAULT_REFERENCE_HEIGHT = 1920; ///< canvas units
    /// Default pointer travel that starts a drag, window units.
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10;

    /// A canvas at the default reference resolution on a screen of that size.
    Canvas() : dispatcher(*this) {}

    /// The design resolution the interface is authored in, canvas units (both above zero, else
    /// std::out_of_range).
    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value);
    /// 0 scales by the width ratio, 1 by the height ratio, between them a log-average (0..1, else
    /// std::out_of_range).
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    /// Screen size in window units (pixels); defaults to the reference resolution.
    Vec2 ScreenSize() const { return screenSize; }
    /// Sets the screen size, window units (both above zero, else std::out_of_range).
    void SetScreenSize(float width, float height);
    /// Draw order between canvases: higher is on top.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    /// Pointer travel that starts a drag, window units (zero or more, else std::out_of_range).
    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float value);

    /// Window units per canvas unit.
    float ScaleFactor() const;
    /// The canvas size in canvas units: the screen size divided by the scale factor.
    Vec2 Size() const;
    /// A screen point (window units, y down) in canvas space (canvas units, y up).
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    /// A canvas point in screen coordinates.
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    /// True unless another canvas sits above this one (a nested canvas is a plain element of the outer).
    bool IsRootCanvas() const;

    /// The active and enabled graphics of this canvas in draw order (the last is on top).
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    /// The topmost graphic the pointer hits at a canvas point, or null.
    Graphic* Raycast(Vec2 canvasPoint) const;

    /// Routes one pointer event through this canvas (handlers run inside). Returns true when the canvas
    /// took it: a Down that hit a raycast target here, or a Move/Up/Cancel of the press it holds.
    bool ProcessPointer(const PointerEvent& event);
    /// True while a press that went down on this canvas is held.
    bool HoldsPointer() const { return dispatcher.Pressed(); }

    /// Every canvas of the scene between its OnEnable and its OnDisable, in no particular order; the
    /// pointer router takes them instead of searching the whole hierarchy.
    static const std::vector<Canvas*>& Running(Scene& scene);

    ~Canvas() override;

protected:
    /// Joins the running canvases.
    void OnEnable() override;
    /// Releases a held press (as a cancel) so no widget stays pressed, and leaves the running canvases.
    void OnDisable() override;

private:
    RunningList<Canvas>* runningList = nullptr; ///< the scene's list while this canvas is in it
    Vec2 referenceResolution{DEFAULT_REFERENCE_WIDTH, DEFAULT_REFERENCE_HEIGHT};
    float matchWidthOrHeight = 0.5f;
    Vec2 screenSize{DEFAULT_REFERENCE_WIDTH, DEFAULT_REFERENCE_HEIGHT};
    int sortingOrder = 0;
    float dragThreshold = DEFAULT_DRAG_THRESHOLD;
    PointerDispatcher dispatcher;
};

} // namespace Engine::UI
