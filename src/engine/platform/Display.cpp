/*
 * Checks and stores the window's metrics as one set. Set tests its arguments before the first
 * assignment, so a throw leaves the previous values whole, and PixelRatio is worked out from the
 * stored widths on each call.
 */
#include "engine/platform/Display.h"

#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{

bool NonNegative(float v)
{
    return std::isfinite(v) && v >= 0;
}

} // namespace

float Display::PixelRatio() const
{
    // Only widths count: 1600 pixels over 800 units gives 2. A zero width on either side gives 1,
    // which also avoids dividing by zero.
    return size.x > 0 && drawableSize.x > 0 ? static_cast<float>(drawableSize.x) / size.x : 1.0f;
}

void Display::Set(glm::vec2 newSize, glm::ivec2 newDrawable, float newDpi, DisplayRect area)
{
    if (!NonNegative(newSize.x) || !NonNegative(newSize.y) || newDrawable.x < 0 || newDrawable.y < 0)
    {
        throw std::out_of_range("[Display] sizes must be finite and not negative");
    }
    if (!NonNegative(newDpi))
    {
        throw std::out_of_range("[Display] dpi must be finite and not negative");
    }
    // Touching the edge is allowed: x 10 with w 790 fits a width of 800.
    if (!NonNegative(area.x) || !NonNegative(area.y) || !NonNegative(area.w) || !NonNegative(area.h) ||
        area.x + area.w > newSize.x || area.y + area.h > newSize.y)
    {
        throw std::out_of_range("[Display] the safe area must lie inside the window");
    }
    size = newSize;
    drawableSize = newDrawable;
    dpi = newDpi;
    safeArea = area;
}

void Display::SetForTests(glm::vec2 newSize, float newDpi, DisplayRect area)
{
    Set(newSize,
        glm::ivec2(static_cast<int>(std::lround(newSize.x)), static_cast<int>(std::lround(newSize.y))),
        newDpi, area);
}

} // namespace Engine
