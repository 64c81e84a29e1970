#pragma once
// The windowed game: an SDL window with OpenGL, the real input (mouse, touch, keys, gamepad), sound on
// the default device, gamepad rumble, and the frame loop that draws the scene and its interface.
// With --demo the headless driver plays on screen; with --screenshot the last frame is written as a PNG.

#include <cstdint>
#include <functional>

namespace App
{

class GameApp;

/// A frame drawn by the window loop, as its frame hook sees it.
struct DrawnFrame
{
    std::int64_t index = 0; ///< 1 for the first frame
    int drawCalls = 0;      ///< draw calls of the scene (the interface not counted)
    int triangles = 0;      ///< triangles of the scene
};

/// Runs once a frame is drawn, before it is shown (its pixels can be read then).
using FrameHook = std::function<void(const DrawnFrame&)>;

class WindowLoop
{
public:
    /// Refresh the frame loop aims for, frames per second (when the display's vsync does not pace it).
    static constexpr int TARGET_FPS = 60;
    /// Frames of a --screenshot run when --frames is not given.
    static constexpr std::int64_t DEFAULT_SCREENSHOT_FRAMES = 1;
    /// The window's icon, relative to the data folder.
    static constexpr const char* ICON_FILE = "icons/sinkhole-derby-64.png";

    /// A loop over the scene the app built (Load and BuildScene done).
    explicit WindowLoop(GameApp& app) : app(app) {}

    /// Opens the window and runs frames until it is closed, the --frames are done or the screenshot is
    /// written; frameDrawn (may be empty) sees every frame once the scene and the interface are drawn.
    /// The profile is saved when the app goes to the background and when the loop ends. Returns the exit
    /// status: 0, or 1 when the window or the screenshot fails (the message is printed).
    int Run(const FrameHook& frameDrawn);

private:
    GameApp& app;
};

} // namespace App
