/*
 * Presses toggles through scripted pointer events and compares their state with the changes they
 * announced. Each toggle appends its new value to a vector owned by the test, so the closing
 * comparison checks the number and order of events too.
 */
#include "UiFixture.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

namespace Engine::UI::Testing
{
namespace
{

class ToggleTest : public UiFixture
{
protected:
    // The listener holds heard by reference, so the vector must still exist whenever the toggle
    // changes.
    Toggle& MakeToggle(const std::string& name, float x, std::vector<bool>& heard)
    {
        auto& toggle = Widget<Toggle>(name, root, {x, 100}, {200, 100});
        toggle.ValueChanged.Add([&heard](bool on) { heard.push_back(on); });
        return toggle;
    }
};

TEST_F(ToggleTest, ClickFlipsAndNotifiesAndTheCheckMarkFollows)
{
    std::vector<bool> heard;
    Toggle& sound = MakeToggle("Sound", 100, heard);
    SceneObject& check = Panel("Check", sound.GetSceneObject(), {10, 10}, {40, 40});
    // A Panel's image catches the pointer unless told not to. The tap lands at (100, 50) from the
    // toggle's corner, outside the check's 10 to 50 square in any case.
    check.GetComponent<Image>()->SetRaycastTarget(false);
    SceneObject& onLabel = Panel("OnLabel", check, {0, 0}, {40, 40});
    onLabel.GetComponent<Image>()->SetRaycastTarget(false);
    sound.SetCheckGraphic(check.GetComponent<Image>());
    // Assigning the graphic applies the current off state at once, before any tap.
    EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
    EXPECT_FALSE(onLabel.GetComponent<Image>()->Enabled()) << "what sits on the check mark goes with it";

    Tap(sound);
    EXPECT_TRUE(sound.IsOn());
    EXPECT_TRUE(check.GetComponent<Image>()->Enabled());
    EXPECT_TRUE(onLabel.GetComponent<Image>()->Enabled());
    Tap(sound);
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(onLabel.GetComponent<Image>()->Enabled());
    sound.SetIsOn(true, false); // restoring a saved setting tells nobody
    sound.SetIsOn(true);        // no change, no event
    sound.SetInteractable(false);
    Tap(sound);
    EXPECT_TRUE(sound.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, GroupKeepsOneOn)
{
    std::vector<bool> heardA, heardB;
    Toggle& a = MakeToggle("A", 100, heardA);
    Toggle& b = MakeToggle("B", 400, heardB);
    auto& group = root.AddComponent<ToggleGroup>();
    // Turning on before joining gives heardA its true; the tap on b adds the false.
    a.SetIsOn(true);
    a.SetGroup(&group);
    b.SetGroup(&group);

    Tap(b);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    Tap(b); // the one that is on stays on
    EXPECT_TRUE(b.IsOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));

    group.SetAllowSwitchOff(true);
    Tap(b);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(heardA, (std::vector<bool>{true, false}));
    EXPECT_EQ(heardB, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace Engine::UI::Testing
