/*
 * Taps buttons and counts or logs what they report while something makes them non-interactable. A
 * lock can sit on the button itself or on a canvas group above it, and both must silence the click
 * while press and release are still reported. The last test shows that disabling the group lifts
 * its lock.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::UI::Testing
{
namespace
{

using Log = std::vector<std::string>;

struct LockCase
{
    const char* name;
    // Receives the button and its parent screen, so a case can lock at either level.
    std::function<void(Button& button, SceneObject& screen)> lock;
};

// The fixture already derives from the GoogleTest base class, so the parameter comes in through
// the interface alone and not through TestWithParam.
class ButtonLockTest : public UiFixture, public ::testing::WithParamInterface<LockCase>
{
};

TEST_P(ButtonLockTest, LockedButtonSendsNoClickButStillReportsThePress)
{
    SceneObject& screen = scene.CreateObject("Screen", &root.GetTransform());
    auto& button = Widget<Button>("Button", screen, {100, 100}, {300, 120});
    Log log;
    button.PointerDown.Add([&] { log.push_back("Down"); });
    button.PointerUp.Add([&] { log.push_back("Up"); });
    button.Click.Add([&] { log.push_back("Click"); });

    // A tap before the lock shows that clicks do arrive; without it, a button that never clicks
    // would pass.
    Tap(button);
    GetParam().lock(button, screen);
    EXPECT_FALSE(button.IsInteractable());
    Tap(button);
    EXPECT_EQ(log, (Log{"Down", "Up", "Click", "Down", "Up"}));
}

INSTANTIATE_TEST_SUITE_P(Locks, ButtonLockTest,
                         ::testing::Values(LockCase{"ButtonNotInteractable", [](Button& b, SceneObject&)
                                                    { b.SetInteractable(false); }},
                                           LockCase{"GroupAboveNotInteractable",
                                                    [](Button&, SceneObject& s) {
                                                        s.AddComponent<CanvasGroup>().SetInteractable(false);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

class ButtonTest : public UiFixture
{
};

TEST_F(ButtonTest, ReenabledGroupLetsTheButtonClickAgain)
{
    auto& button = Widget<Button>("Button", root, {100, 100}, {300, 120});
    auto& group = root.AddComponent<CanvasGroup>();
    int clicks = 0;
    button.Click.Add([&] { ++clicks; });
    group.SetInteractable(false);
    Tap(button);
    // The group's interactable flag is still false here, so the one counted click comes from the
    // second tap.
    group.SetEnabled(false); // a disabled group has no say
    Tap(button);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Engine::UI::Testing
