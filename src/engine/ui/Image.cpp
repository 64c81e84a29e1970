/*
 * Works out what part of an image gets drawn. Linear fills yield a shortened rectangle, radial
 * fills a start angle and a signed sweep, and FitToAspect shrinks a rectangle to a ratio. The fill
 * sizes rest on fillAmount, which SetFillAmount keeps in 0..1.
 */
#include "engine/ui/Image.h"

#include "engine/core/Math.h"

#include <cmath>

namespace Engine::UI
{

void Image::SetFillAmount(float value)
{
    // NaN compares false with both bounds, so it is turned into an empty fill before clamping.
    fillAmount = std::isnan(value) ? 0.0f : Math::Clamp01(value);
}

UI::Rect Image::FilledRect() const
{
    UI::Rect rect = WorldRect();
    if (type != ImageType::Filled || fillMethod == UI::FillMethod::Radial360)
    {
        return rect;
    }
    const int axis = fillMethod == UI::FillMethod::Horizontal ? 0 : 1;
    const bool fromFarEdge =
        axis == 0 ? fillOrigin == UI::FillOrigin::Right : fillOrigin == UI::FillOrigin::Top;
    const float full = rect.size[axis];
    rect.size[axis] = full * fillAmount;
    if (fromFarEdge)
    {
        // Keeps the far edge in place: min 10, size 100 and amount 0.25 give size 25 and min 85.
        rect.min[axis] += full - rect.size[axis];
    }
    return rect;
}

float Image::RadialStartDegrees() const
{
    switch (fillOrigin)
    {
    case UI::FillOrigin::Bottom:
        return -90;
    case UI::FillOrigin::Right:
        return 0;
    case UI::FillOrigin::Top:
        return 90;
    case UI::FillOrigin::Left:
        return 180;
    }
    return -90;
}

float Image::RadialSweepDegrees() const
{
    return fillAmount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
}

UI::Rect Image::FitToAspect(const UI::Rect& rect, float aspect)
{
    // Written as a negation so that a NaN aspect is also turned away.
    if (!(aspect > 0) || rect.size.x == 0 || rect.size.y == 0)
    {
        return rect;
    }
    Vec2 size = rect.size;
    // Magnitudes decide which side shrinks and copysign restores the direction of a negative size:
    // 200 x 100 at aspect 1 becomes 100 x 100.
    if (std::abs(size.x / size.y) > aspect)
    {
        size.x = std::copysign(std::abs(size.y) * aspect, size.x);
    }
    else
    {
        size.y = std::copysign(std::abs(size.x) / aspect, size.y);
    }
    return {rect.Center() - size * 0.5f, size};
}

} // namespace Engine::UI
