// The round booster bar over a car: its value, its maximum, its fill and the fill's colour.

#include "game/UI/RadialProgressBar.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/GameComponentTypes.h"

#include <gtest/gtest.h>

namespace Tarvik::UI::Testing
{
namespace
{

// Green when full, red when empty; the fill starts blue, a colour the gradient never gives.
const char* BAR = R"({
  "name": "Bar",
  "components": [
    { "type": "Slider" },
    { "type": "RadialProgressBar", "slider": "", "sliderImage": "Fill",
      "sliderColors": { "colorKeys": [ { "color": "#00FF00", "time": 0 }, { "color": "#FF0000", "time": 1 } ] } }
  ],
  "children": [ { "name": "Fill", "components": [ { "type": "Image", "color": "#0000FF", "imageType": "Filled" } ] } ]
})";

// Loads a bar from the template text above, and each test drives it through Setup,
// UpdateCurrentValue and UpdateMaxValue.
class RadialProgressBarTest : public ::testing::Test
{
protected:
    RadialProgressBarTest()
    {
        // The template names component types, so they are registered before its text is loaded.
        RegisterGameComponentTypes();
        library.LoadText(BAR, "Bar.json");
        library.Install(scene.GetTemplates());
        bar = scene.Instantiate("Bar").GetComponent<RadialProgressBar>();
    }

    Engine::Color Fill() const { return bar->SliderImage()->Color(); }
    // The gradient is read by the share used, so 0 is a full bar (green) and 1 an empty one (red).
    Engine::Color Colors(float used) const { return bar->SliderColors().Evaluate(used); }

    static void ExpectColor(const Engine::Color& actual, const Engine::Color& expected)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f);
        EXPECT_NEAR(actual.g, expected.g, 1e-4f);
        EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    }

    Engine::TemplateLibrary library;
    Engine::Scene scene;
    // Not owned: the component belongs to the object instantiated in the scene.
    RadialProgressBar* bar = nullptr;
};

TEST_F(RadialProgressBarTest, ASetUpBarIsFullAndKeepsItsTemplateColourUntilTheValueChanges)
{
    bar->Setup(10.0f);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 10.0f);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(bar->Slider()->MaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(bar->Slider()->Value(), 10.0f);
    EXPECT_FLOAT_EQ(bar->SliderImage()->FillAmount(), 1.0f);
    // A full bar would be green by the gradient, so blue shows that the first Setup left the
    // colour alone.
    ExpectColor(Fill(), Engine::Color(0.0f, 0.0f, 1.0f));
}

TEST_F(RadialProgressBarTest, TheFillShowsTheShareLeftInTheColourOfTheShareUsed)
{
    bar->Setup(10.0f);
    bar->UpdateCurrentValue(2.5f);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 2.5f);
    EXPECT_FLOAT_EQ(bar->SliderImage()->FillAmount(), 0.25f);
    // 2.5 of 10 leaves 0.25, so the share used is 1 - 0.25 = 0.75.
    ExpectColor(Fill(), Colors(0.75f));

    // The argument is added to the current value, and the sum becomes both value and maximum: 2.5
    // + 3 = 5.5. The old maximum of 10 plays no part.
    bar->UpdateMaxValue(3.0f);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 5.5f);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 5.5f);
    EXPECT_FLOAT_EQ(bar->Slider()->MaxValue(), 5.5f);
    EXPECT_FLOAT_EQ(bar->SliderImage()->FillAmount(), 1.0f) << "full again, with the larger maximum";
    ExpectColor(Fill(), Colors(0.0f));
}

TEST_F(RadialProgressBarTest, ASecondSetUpRecoloursAtOnceAndStillFollowsTheValue)
{
    bar->Setup(4.0f);
    bar->UpdateCurrentValue(1.0f);
    bar->Setup(8.0f);
    ExpectColor(Fill(), Colors(0.0f));
    bar->UpdateCurrentValue(2.0f);
    // 2 of 8 leaves 0.25, so 0.75 is used. Against the earlier maximum of 4 it would be 0.5, so
    // this also shows that the new maximum counts.
    ExpectColor(Fill(), Colors(0.75f));
}

} // namespace
} // namespace Tarvik::UI::Testing
