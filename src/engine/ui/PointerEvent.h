#pragma once
// What the pointer did, as a canvas receives it, and what a widget's pointer handler is told.

#include "engine/core/Math.h"

namespace Engine::UI
{

class Canvas;

/// One change of the pointer.
enum class PointerAction
{
    Down,   ///< went down (a touch began, or the left mouse button was pressed)
    Move,   ///< moved while down
    Up,     ///< was lifted
    Cancel, ///< was taken away by the system: no click follows
};

/// A pointer change in screen coordinates: window units, y down from the top-left corner.
struct PointerEvent
{
    PointerAction action = PointerAction::Down; ///< what happened
    Vec2 screenPosition{0, 0};                  ///< window units, y down
};

/// What a pointer handler is told; positions in canvas space (canvas units, y up).
struct PointerEventData
{
    Vec2 position{0, 0};      ///< where the pointer is now, canvas units
    Vec2 pressPosition{0, 0}; ///< where it went down, canvas units
    Vec2 delta{0, 0};         ///< movement since the previous event, canvas units
    Canvas* canvas = nullptr; ///< the canvas that routed the event
};

} // namespace Engine::UI
