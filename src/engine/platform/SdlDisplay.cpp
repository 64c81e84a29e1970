#include "engine/platform/SdlDisplay.h"

#include <stdexcept>

namespace Engine
{

void RefreshDisplayFromSdl(Display& display, SDL_Window* window)
{
    if (!window)
    {
        throw std::invalid_argument("[Display] no window to read");
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    float dpi = 0;
    const int screen = SDL_GetWindowDisplayIndex(window);
    if (screen < 0 || SDL_GetDisplayDPI(screen, &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
    {
        dpi = 0;
    }
    const glm::vec2 size{static_cast<float>(w), static_cast<float>(h)};
    display.Set(size, {pw, ph}, dpi, DisplayRect{0, 0, size.x, size.y});
}

} // namespace Engine
