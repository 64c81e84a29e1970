#pragma once
// The pointer: a touch, or the mouse while its left button is held.

#include <glm/vec2.hpp>

namespace Engine
{

/// Where a touch is in its life, as seen in the current frame.
enum class TouchPhase
{
    Began,      ///< went down this frame
    Moved,      ///< moved this frame
    Stationary, ///< held without moving this frame
    Ended,      ///< lifted this frame (gone next frame)
    Canceled    ///< taken away by the system this frame (gone next frame)
};

/// One touch in the current frame.
struct Touch
{
    TouchPhase Phase = TouchPhase::Began; ///< where the touch is in its life
    glm::vec2 Position{0, 0};             ///< window units, y down from the top-left corner
    glm::vec2 DeltaPosition{0, 0};        ///< window units moved during this frame
};

} // namespace Engine
