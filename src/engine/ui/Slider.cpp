/*
 * Passes each value change through Set, which constrains the value, stops if nothing changed,
 * redraws the fill and then raises ValueChanged if asked. Pointer input is first turned into a
 * fraction of the slider's rectangle and joins the same path through SetNormalizedValue. Changes
 * to the range or to whole-number mode send the current value through Set again, so it keeps to
 * the new limits.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine::UI
{
namespace
{

int Axis(SliderDirection direction)
{
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SliderDirection direction)
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void CheckRange(float min, float max)
{
    // Equal ends pass; NaN fails the negated test.
    if (!(min <= max))
    {
        throw std::invalid_argument("[UI] slider minimum must not exceed its maximum");
    }
}

} // namespace

float Slider::Constrain(float v) const
{
    // NaN would pass through the clamp and never equal the stored value, so it becomes the
    // minimum.
    if (std::isnan(v))
    {
        v = minValue;
    }
    v = std::clamp(v, minValue, maxValue);
    if (!wholeNumbers)
    {
        return v;
    }
    // Rounding can leave the range: in 0.4..2.6, 0.4 rounds to 0 and is raised to 1, while 2.6
    // rounds to 3 and is lowered to 2.
    float whole = std::round(v);
    if (whole < minValue)
    {
        whole = std::ceil(minValue);
    }
    if (whole > maxValue)
    {
        whole = std::floor(maxValue);
    }
    // A range with no whole number inside keeps the clamped value.
    return std::clamp(whole, minValue, maxValue);
}

void Slider::Set(float newValue, bool notify)
{
    const float constrained = Constrain(newValue);
    if (constrained == value)
    {
        return;
    }
    value = constrained;
    // Runs before the event, so listeners find the fill already matching the value.
    UpdateVisuals();
    if (notify)
    {
        ValueChanged.Raise(value);
    }
}

void Slider::SetValue(float newValue)
{
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue)
{
    Set(newValue, false);
}

float Slider::NormalizedValue() const
{
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(minValue + (maxValue - minValue) * Math::Clamp01(normalized));
}

void Slider::SetMinValue(float newMin)
{
    SetRange(newMin, maxValue);
}

void Slider::SetMaxValue(float newMax)
{
    SetRange(minValue, newMax);
}

void Slider::SetRange(float newMin, float newMax)
{
    CheckRange(newMin, newMax);
    minValue = newMin;
    maxValue = newMax;
    Set(value, true);
    // Set returns early when the value is unchanged, yet its fraction may have moved: 5 is 0.5 of
    // 0..10 but 0.25 of 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool enabled)
{
    wholeNumbers = enabled;
    Set(value, true);
}

void Slider::SetDirection(SliderDirection value)
{
    direction = value;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetFillImage(Image* image)
{
    fillImage = image;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& data)
{
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data)
{
    SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 canvasPoint)
{
    const auto* rect = GetSceneObject().GetComponent<RectTransform>();
    if (!rect || !IsInteractable())
    {
        return;
    }
    const UI::Rect area = rect->WorldRect();
    const int axis = Axis(direction);
    if (area.size[axis] == 0)
    {
        return;
    }
    // A mirrored rectangle works too, as both signs flip: from 300 with width -200, a pointer at
    // 250 gives 0.25.
    const float along = Math::Clamp01((canvasPoint[axis] - area.min[axis]) / area.size[axis]);
    SetNormalizedValue(Reversed(direction) ? 1 - along : along);
}

void Slider::UpdateVisuals()
{
    const float normalized = NormalizedValue();
    if (fillImage)
    {
        fillImage->SetFillAmount(normalized);
    }
    if (fillRect)
    {
        const int axis = Axis(direction);
        Vec2 min = fillRect->AnchorMin();
        Vec2 max = fillRect->AnchorMax();
        // A reversed fill stays fixed at the far edge: 0.3 spans 0.7..1. The other axis keeps its
        // anchors.
        min[axis] = Reversed(direction) ? 1 - normalized : 0;
        max[axis] = Reversed(direction) ? 1 : normalized;
        fillRect->SetAnchors(min, max);
    }
}

} // namespace Engine::UI
