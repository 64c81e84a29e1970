#include "engine/platform/SdlDisplay.h"

#include <algorithm>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's safe area, measured by the page from CSS env(safe-area-inset-*) against the canvas:
// left, top, width and height in CSS pixels of the canvas; false when the page does not tell.
// clang-format off
EM_JS(int, sd_page_safe_area, (float* out), {
    if (typeof window.sdSafeArea !== 'function') return 0;
    var r = window.sdSafeArea();
    if (!r || r.length !== 4) return 0;
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = +r[i] || 0;
    return 1;
});
// clang-format on
#endif

namespace Engine
{
namespace
{

/// The area clear of notches: the page's on the web, the whole window elsewhere.
DisplayRect SafeAreaOf(glm::vec2 size)
{
    DisplayRect whole{0, 0, size.x, size.y};
#ifdef __EMSCRIPTEN__
    float r[4] = {0, 0, 0, 0};
    if (sd_page_safe_area(r) == 0)
    {
        return whole;
    }
    // The page measures in CSS pixels, the window's units here; a rounding past an edge is clipped.
    const float left = std::clamp(r[0], 0.0f, size.x);
    const float top = std::clamp(r[1], 0.0f, size.y);
    const float right = std::clamp(r[0] + r[2], left, size.x);
    const float bottom = std::clamp(r[1] + r[3], top, size.y);
    return DisplayRect{left, top, right - left, bottom - top};
#else
    return whole;
#endif
}

} // namespace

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
    display.Set(size, {pw, ph}, dpi, SafeAreaOf(size));
}

} // namespace Engine
