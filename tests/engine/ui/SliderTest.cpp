/*
 * Checks that a slider keeps its value within its range, reports changes, follows the pointer and
 * drives its fill graphics. The fixture records every notified value in a list, so comparing that
 * list at the end also proves that no extra notification was sent. Pointer positions are given as
 * fractions of the slider's width.
 */
#include "UiFixture.h"

#include "engine/ui/Slider.h"

#include <stdexcept>
#include <vector>

namespace Engine::UI::Testing
{
namespace
{

class SliderTest : public UiFixture
{
protected:
    SliderTest()
    {
        // Runs after the members are initialised, so the slider already exists and the list is
        // ready before the first notification.
        slider.ValueChanged.Add([this](float v) { heard.push_back(v); });
    }
    /// A point at a fraction of the slider's width, on its middle line.
    Vec2 At(float fraction) const { return {100 + 800 * fraction, 150}; }

    Slider& slider = Widget<Slider>("Volume", root, {100, 100}, {800, 100});
    std::vector<float> heard;
};

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyRealChanges)
{
    slider.SetRange(0, 10);
    slider.SetValue(4);
    slider.SetValue(4);
    slider.SetValue(25);
    slider.SetValue(12); // still clamped to 10: no change
    slider.SetValue(-3);
    // Moves the value from 0 to 7 without an entry in the list.
    slider.SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider.Value(), 7);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.7f);
    slider.SetWholeNumbers(true);
    // Rounded to 2 before it is stored and reported.
    slider.SetValue(2.4f);
    slider.SetMaxValue(1); // the value follows the shrinking range
    EXPECT_EQ(heard, (std::vector<float>{4, 10, 0, 2, 1}));
    // A minimum above the maximum is refused before anything is stored, so the maximum stays 1.
    EXPECT_THROW(slider.SetRange(5, 1), std::invalid_argument);
    EXPECT_FLOAT_EQ(slider.MaxValue(), 1);
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongItsRectangle)
{
    Down(At(0.25f));
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    Move(At(0.375f)); // sliders follow the finger at once, no drag threshold
    Move(At(0.75f));
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // Clamped to 1. The release at the same point changes nothing and adds no entry.
    Move({2000, 900}); // far past the end and off the slider
    Up({2000, 900});
    EXPECT_FLOAT_EQ(slider.Value(), 1);

    // Changing the direction keeps the value at 1 and sends no notification. A press at a quarter
    // from the left now means 1 - 0.25 = 0.75.
    slider.SetDirection(SliderDirection::RightToLeft);
    Down(At(0.25f));
    Up(At(0.25f));
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.375f, 0.75f, 1, 0.75f}));
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer)
{
    slider.SetInteractable(false);
    Down(At(0.5f));
    Move(At(0.9f));
    Up(At(0.9f));
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, FillImageAndFillRectFollowTheNormalisedValue)
{
    SceneObject& fill = Panel("Fill", slider.GetSceneObject(), {0, 0}, {0, 0});
    auto& fillImage = *fill.GetComponent<Image>();
    fillImage.SetType(ImageType::Filled);
    auto& fillRect = *fill.GetComponent<RectTransform>();
    slider.SetRange(0, 200);
    slider.SetValue(50);
    // The value was set before the fill targets, so attaching them has to apply the current 50 /
    // 200 = 0.25 at once.
    slider.SetFillImage(&fillImage);
    slider.SetFillRect(&fillRect);
    EXPECT_FLOAT_EQ(fillImage.FillAmount(), 0.25f);
    // Only the horizontal anchor moves; the vertical one keeps the 0 it was created with.
    EXPECT_EQ(fillRect.AnchorMax(), Vec2(0.25f, 0));

    slider.SetValue(150);
    EXPECT_FLOAT_EQ(fillImage.FillAmount(), 0.75f);
    EXPECT_EQ(fillRect.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(fillRect.AnchorMax(), Vec2(0.75f, 0));
}

} // namespace
} // namespace Engine::UI::Testing
