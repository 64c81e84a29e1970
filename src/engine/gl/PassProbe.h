#pragma once
// A way to see where a frame's time goes: when a probe is installed, the renderer tells it as each part
// of the frame has been issued, so that a benchmark can wait for the driver there (glFinish) and time
// each part on its own. Nothing is installed in the game; an empty probe costs one test per part.

#include "engine/gl/MeshLayout.h"

#include <functional>

namespace Engine
{

/// The parts of a scene frame, in the order they are drawn.
enum class FramePass
{
    Begin,       ///< the renderer starts the frame (what came before it is the game's and the window's)
    Clear,       ///< colour and depth cleared
    Opaque,      ///< one opaque batch drawn (its unit shape tells tiles from cars and props)
    Background,  ///< one batch of the large opaque backgrounds (ground, sea) drawn
    Shadows,     ///< the blob shadows drawn
    Particles,   ///< the particles drawn
    Transparent, ///< one transparent batch drawn
    Interface,   ///< the interface's vertices built on the CPU, before they are uploaded and drawn
};

class PassProbe
{
public:
    /// What the probe hears: the part just issued and, for batches, the unit shape they draw, with the
    /// triangles it drew.
    using Listener = std::function<void(FramePass pass, UnitShape shape, int triangles)>;

    /// Installs the process's probe (an empty one removes it); for benchmarks only.
    static void Install(Listener listener) { Slot() = std::move(listener); }

    /// Tells the installed probe, if any, that a part of the frame has been issued.
    static void Mark(FramePass pass, UnitShape shape = UnitShape::Box, int triangles = 0)
    {
        if (Slot())
        {
            Slot()(pass, shape, triangles);
        }
    }

private:
    static Listener& Slot()
    {
        static Listener listener;
        return listener;
    }
};

} // namespace Engine
