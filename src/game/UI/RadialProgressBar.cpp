#include "game/UI/RadialProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Tarvik::UI
{

RadialProgressBar::RadialProgressBar(Engine::Ref<Engine::SceneObject> valueObject,
                                     Engine::Ref<Engine::SceneObject> fillObject, Engine::Gradient colors)
    : sliderObject(std::move(valueObject)), sliderImageObject(std::move(fillObject)),
      sliderColors(std::move(colors))
{
}

Engine::UI::Slider* RadialProgressBar::Slider() const
{
    Engine::SceneObject* object = sliderObject.Get();
    return object ? object->GetComponent<Engine::UI::Slider>() : nullptr;
}

Engine::UI::Image* RadialProgressBar::SliderImage() const
{
    Engine::SceneObject* object = sliderImageObject.Get();
    return object ? object->GetComponent<Engine::UI::Image>() : nullptr;
}

void RadialProgressBar::SetSlider(float max, float value)
{
    if (Engine::UI::Slider* bar = Slider())
    {
        // The minimum stays 0; a maximum below it would be refused, so a negative one reads as an empty bar.
        bar->SetMaxValue(max > 0.0f ? max : 0.0f);
        bar->SetValue(value);
    }
}

void RadialProgressBar::Setup(float value)
{
    Engine::UI::Slider* bar = Slider();
    if (Engine::UI::Image* fill = SliderImage(); bar && fill && !bar->FillImage())
    {
        bar->SetFillImage(fill);
    }
    currentValue = maxValue = value;
    SetSlider(maxValue, currentValue);
    // Attached after the value is set, and only once however often the bar is set up: on the first set-up
    // the fill keeps its template colour until the value first changes.
    valueChanged.Reset();
    if (bar)
    {
        valueChanged = {bar->ValueChanged, [this](float changed) { ProgressBarOnChangedValue(changed); }};
    }
}

void RadialProgressBar::UpdateCurrentValue(float value)
{
    currentValue = value;
    if (Engine::UI::Slider* bar = Slider())
    {
        bar->SetValue(value);
    }
}

void RadialProgressBar::UpdateMaxValue(float additiveValue)
{
    currentValue = maxValue = currentValue + additiveValue;
    SetSlider(maxValue, currentValue);
}

void RadialProgressBar::ProgressBarOnChangedValue(float value)
{
    Engine::UI::Image* fill = SliderImage();
    const Engine::UI::Slider* bar = Slider();
    if (!fill || !bar)
    {
        return;
    }
    const float max = bar->MaxValue();
    fill->SetColor(sliderColors.Evaluate(max > 0.0f ? 1.0f - value / max : 1.0f));
}

} // namespace Tarvik::UI
