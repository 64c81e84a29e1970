#pragma once
// A value between a minimum and a maximum, set by dragging along the slider's rectangle; also the
// progress bars (a fill image or fill rectangle that follows the value, linear or radial).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI
{

class Image;
class RectTransform;

/// Which way the value grows along the slider's rectangle.
enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

/// A draggable value. A press or drag on it (while interactable) sets the value from where the pointer
/// is along its rectangle; the drag starts at the first movement, without a threshold.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler
{
public:
    /// Raised with the new value only when the value really changes (in the phase that changed it).
    Event<float> ValueChanged;

    /// The current value, MinValue()..MaxValue().
    float Value() const { return value; }
    /// Sets the value, clamped to MinValue..MaxValue and rounded when WholeNumbers().
    void SetValue(float newValue);
    /// As SetValue, without raising ValueChanged.
    void SetValueWithoutNotify(float newValue);
    /// The value mapped to 0..1 (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    /// The lower end of the range (default 0).
    float MinValue() const { return minValue; }
    /// Sets the lower end (std::invalid_argument above MaxValue()); the value is clamped again.
    void SetMinValue(float newMin);
    /// The upper end of the range (default 1).
    float MaxValue() const { return maxValue; }
    /// Sets the upper end (std::invalid_argument below MinValue()); the value is clamped again.
    void SetMaxValue(float newMax);
    /// Sets both ends (std::invalid_argument when min > max); the value is clamped again.
    void SetRange(float newMin, float newMax);
    /// Rounds the value to whole numbers.
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool enabled);
    /// Which way the value grows (default LeftToRight).
    SliderDirection Direction() const { return direction; }
    void SetDirection(SliderDirection value);

    /// A rectangle stretched from the start edge to the value (its anchors follow), or null.
    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    /// An image whose FillAmount follows the normalised value (radial progress bars), or null.
    Image* FillImage() const { return fillImage.Get(); }
    void SetFillImage(Image* image);

    /// Sets the value from the press position.
    void OnPointerDown(const PointerEventData& data) override;
    /// Sets the value from the drag position.
    void OnDrag(const PointerEventData& data) override;
    /// Follows the finger from the first movement.
    bool UsesDragThreshold() const override { return false; }

private:
    void Set(float newValue, bool notify);
    float Constrain(float v) const;
    void SetFromPointer(Vec2 canvasPoint);
    void UpdateVisuals();

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<Image> fillImage;
};

} // namespace Engine::UI
