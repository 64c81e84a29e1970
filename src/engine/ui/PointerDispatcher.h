#pragma once
// One canvas's pointer bookkeeping: who got the press, whether a drag runs, and the click rule.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvent.h"

namespace Engine::UI
{

class Canvas;

/// Turns one canvas's pointer events into handler calls. The press goes to the object found for
/// IPointerDownHandler (or, without one, IPointerClickHandler) from the hit graphic; the release goes to
/// that same object; a click follows when the release is over the object that holds the click handler
/// found at the press. Starting a drag on another object (a swipe over a button) releases the press
/// without a click.
class PointerDispatcher
{
public:
    /// Dispatches for the given canvas.
    explicit PointerDispatcher(Canvas& canvas) : canvas(canvas) {}

    /// Handles an event at a canvas point; true when it hit a raycast target (Down) or belonged to the
    /// press this canvas holds (Move, Up, Cancel).
    bool Process(PointerAction action, Vec2 canvasPoint, Vec2 screenPoint);
    /// Releases a held press as a Cancel (no click).
    void Cancel();
    /// True between a press on this canvas and its release.
    bool Pressed() const { return pressed; }

private:
    bool Down(Vec2 canvasPoint, Vec2 screenPoint);
    void Move(Vec2 canvasPoint, Vec2 screenPoint);
    void Release(Vec2 canvasPoint, bool allowClick);
    PointerEventData Data(Vec2 canvasPoint);
    void SendUp(SceneObject* press, const PointerEventData& data);
    void Reset();

    Canvas& canvas;
    bool pressed = false;
    bool dragging = false;
    Ref<SceneObject> pressObject; ///< gets the release
    Ref<SceneObject> clickObject; ///< gets the click if the release is over it
    Ref<SceneObject> dragObject;  ///< gets the drag
    Vec2 pressPosition{0, 0};     ///< canvas units
    Vec2 pressScreen{0, 0};       ///< window units
    Vec2 lastPosition{0, 0};      ///< canvas units
};

} // namespace Engine::UI
