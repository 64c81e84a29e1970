/*
 * Converts a safe area in pixels to anchor fractions, checking all input before the rectangle is
 * changed.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"

#include <cmath>
#include <stdexcept>

namespace Engine::UI
{

void ApplySafeArea(RectTransform& rect, const SafeAreaRect& safeArea, Vec2 screenSize)
{
    // Zero would break the divisions below; the negated test also catches NaN, and isfinite
    // catches infinity.
    if (!(screenSize.x > 0 && screenSize.y > 0) || !std::isfinite(screenSize.x) ||
        !std::isfinite(screenSize.y))
    {
        throw std::out_of_range("[UI] screen size for the safe area must be above zero");
    }
    const Vec2 corners[] = {safeArea.position, safeArea.size};
    for (const Vec2& v : corners)
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
        {
            throw std::invalid_argument("[UI] safe area must be finite");
        }
    }
    if (safeArea.size.x < 0 || safeArea.size.y < 0)
    {
        throw std::invalid_argument("[UI] safe area size must not be negative");
    }
    // Platforms round the safe area to whole pixels, which may spill a pixel past the screen edge.
    const Vec2 min = glm::clamp(safeArea.position / screenSize, Vec2(0), Vec2(1));
    // On a screen 2000 wide, position 100 and size 1950 reach 2050, which clamps to 1; unclamped,
    // SetAnchors would throw.
    const Vec2 max = glm::clamp((safeArea.position + safeArea.size) / screenSize, Vec2(0), Vec2(1));
    rect.SetAnchors(min, max);
}

} // namespace Engine::UI
