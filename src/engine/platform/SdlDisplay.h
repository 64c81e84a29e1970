#pragma once
// Reads window metrics from SDL into a Display. Engine-only: the game sees Display, never SDL.

#include "engine/platform/Display.h"

#include <SDL.h>

namespace Engine
{

/// Refreshes the display from the window: sizes, the screen's dpi (0 when SDL cannot tell, as under the
/// offscreen driver) and the safe area (the whole window on desktop; on the web, what the page
/// measures from its CSS safe-area insets). Call after creation and resizes.
void RefreshDisplayFromSdl(Display& display, SDL_Window* window);

} // namespace Engine
