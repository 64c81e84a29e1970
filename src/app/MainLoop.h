#pragma once
// The frame loop of the windowed game as each platform runs it: on the desktop a plain loop that
// paces itself; in the browser the page's animation frames (emscripten's main loop), which pace it.

#include <functional>

namespace App
{

class GameApp;

/// Runs `frame` until it returns false, then `finish`, whose status is returned. In the browser the
/// call hands control back to the page and does not return; the frames then run from the page's
/// animation frames, and the caller's stack is kept as it is for them.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish);

/// True where the loop must sleep away what is left of a frame itself (the desktop without vsync).
bool MainLoopPacesItself();

/// While the app is in the background: waits a little for events where that is how to idle (the
/// desktop); returns at once where the platform stops the frames itself (the browser).
void IdleInBackground();

/// Lets the page look at the running game (the browser tests read the screen, its buttons, the
/// profile's match count and the field's tiles through it); nothing on the desktop.
void ExposeToPage(GameApp& app);

} // namespace App
