#pragma once
// What the interface leaves of the 3D scene to be seen: the images it draws wholly opaque (a screen's
// backdrop, a full-width panel) hide the scene under them, and the renderer need not draw it there.

#include "engine/core/Math.h"

#include <vector>

namespace Engine
{

namespace UI
{
class Canvas;
}

/// A box of the window, window units (x right, y down), min the top-left corner.
struct WindowBox
{
    Vec2 min{0};
    Vec2 max{0};

    /// True when the box holds no area.
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
};

class SceneCover
{
public:
    /// The smallest box of the window outside which these root canvases cover every pixel with opaque
    /// images this frame: active, enabled, drawn whole at full opacity with a sprite whose band is opaque
    /// (see OpaqueBand). Only covers spanning the remaining box's width or height cut it, from its edges;
    /// an empty box when the interface covers the whole window. Reads the canvases as the painter will
    /// draw them, so call it in the render phase after the frame's updates.
    WindowBox ShownArea(const std::vector<UI::Canvas*>& rootCanvases, Vec2 windowSize);

private:
    std::vector<WindowBox> covers; ///< kept from frame to frame, so the walk allocates nothing once grown
};

} // namespace Engine
