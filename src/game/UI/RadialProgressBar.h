#pragma once
// The small round bar over a car that shows the time left of timed gloves or the shots left of timed rockets.
// The car's boosters drive it; the fill colour follows how much of the bar is used up.

#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Core/Cars/IBoosterBar.h"

namespace Engine
{
class SceneObject;
}

namespace Engine::UI
{
class Image;
class Slider;
} // namespace Engine::UI

namespace Tarvik::UI
{

/// The radial progress bar component (two per car template).
class RadialProgressBar : public Engine::Component, public Core::Cars::IBoosterBar
{
public:
    /// A bar holding its value in the Slider of sliderObject, whose fill is the Image of sliderImageObject,
    /// coloured by sliderColors (either object may be null). The components are looked up when used, so they
    /// may be added after this one; a slider without a fill image gets this one at the first Setup.
    RadialProgressBar(Engine::Ref<Engine::SceneObject> sliderObject,
                      Engine::Ref<Engine::SceneObject> sliderImageObject, Engine::Gradient sliderColors);

    /// A full bar of maxValue; the fill colour follows the value from the next change on.
    void Setup(float maxValue) override;
    /// Shows value.
    void UpdateCurrentValue(float value) override;
    /// Full again, with a maximum of the current value plus additiveValue.
    void UpdateMaxValue(float additiveValue) override;

    /// The value last set.
    float CurrentValue() const { return currentValue; }
    /// The maximum last set.
    float MaxValue() const { return maxValue; }
    /// The slider holding the value and its maximum, or null.
    Engine::UI::Slider* Slider() const;
    /// The fill whose colour changes, or null.
    Engine::UI::Image* SliderImage() const;
    /// Fill colour by how much is used up (0 full, 1 empty).
    const Engine::Gradient& SliderColors() const { return sliderColors; }

private:
    void ProgressBarOnChangedValue(float value);
    void SetSlider(float max, float value);

    Engine::Ref<Engine::SceneObject> sliderObject;
    Engine::Ref<Engine::SceneObject> sliderImageObject;
    Engine::Gradient sliderColors;
    float currentValue = 0.0f;
    float maxValue = 0.0f;
    Engine::Subscription<float> valueChanged;
};

} // namespace Tarvik::UI
