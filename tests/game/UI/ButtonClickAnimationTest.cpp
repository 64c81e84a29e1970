/*
 * Drives the bounce animation of the menu's buttons with scripted pointer input and checks the
 * scale it leaves on them. The fixture shows a fully set up menu; the tests then press and release
 * in separate frames and step the scene to watch the animation move. Elapsed animation time, local
 * scale and the idle bouncing flag are the three things observed. A press must be followed by a
 * release, or the button stays held.
 */
#include "UiTestScene.h"

#include "engine/core/Transform.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/UI/Common/BounceButtonClickAnimation.h"
#include "game/UI/MenuScreen.h"

#include <algorithm>

namespace Tarvik::UI::Testing
{
namespace
{

class ButtonClickAnimationTest : public UiTestScene
{
protected:
    ButtonClickAnimationTest()
    {
        LoadTemplates();
        BuildInterface();
        // Marks the car event as introduced before the menu is set up. Otherwise the menu would
        // open with the introduction popup and keep back the panel whose claim button the last
        // test presses.
        meta.player.CarEventIsStarted = true;
        const auto& levels = config->GameFieldConfig().Levels();
        Common::ScreenController::Instance()->ShowScreen<MenuScreen>().Setup(
            meta, *config, nullptr, levels.at(0), levels.at(1), meta.player);
        Step();
    }
    Engine::SceneObject& PlayButton() const { return Object("Screens/MenuScreen/PlayButton"); }
    Common::BounceButtonClickAnimation& PlayAnimation() const
    {
        return *PlayButton().GetComponent<Common::BounceButtonClickAnimation>();
    }
    float ScaleOf(const Engine::SceneObject& object) const { return object.GetTransform().LocalScale().x; }
    // Presses and plays one frame without releasing, so a test can hold the button for as long as
    // it likes. BeginFrame comes before the pointer change so that the change belongs to the frame
    // that follows.
    void Down(const Engine::SceneObject& object)
    {
        input.BeginFrame();
        scripted.PointerDown(ScreenPoint(object));
        scene.Frame(FRAME);
    }
    void Up(const Engine::SceneObject& object)
    {
        input.BeginFrame();
        scripted.PointerUp(ScreenPoint(object));
        scene.Frame(FRAME);
    }
};

TEST_F(ButtonClickAnimationTest, AQuickTapPlaysTheWholeSqueezeThenPlaysItBack)
{
    const float original = PlayAnimation().OriginalLocalScale().x;
    Down(PlayButton());
    Up(PlayButton());
    // The minimum is sampled after every frame because the final scale equals the original again
    // and would not show that a squeeze took place.
    float smallest = ScaleOf(PlayButton());
    for (int i = 0; i < 30; ++i)
    {
        Step();
        smallest = std::min(smallest, ScaleOf(PlayButton()));
    }
    EXPECT_NEAR(smallest, original * 0.9f, 1e-3f) << "the press reached the curve's last key";
    EXPECT_FLOAT_EQ(ScaleOf(PlayButton()), original) << "and the release went back to its first";
    EXPECT_FLOAT_EQ(PlayAnimation().ElapsedAnimation(), 0);
    EXPECT_EQ(meta.calls, std::vector<std::string>{"StartGame"}) << "the squeeze does not eat the click";
}

TEST_F(ButtonClickAnimationTest, PressingAgainDuringTheReleaseGoesOnFromWhereItStands)
{
    Down(PlayButton());
    Up(PlayButton());
    // Past the press, into the release: the curve stands somewhere between its ends.
    float standing = 0;
    for (int i = 0; i < 30 && standing <= 0; ++i)
    {
        Step();
        const float elapsed = PlayAnimation().ElapsedAnimation();
        // Elapsed time above zero rules out an animation at rest, and the margin over 0.9 of the
        // original scale rules out the fully squeezed pose. The first frame that meets both ends
        // the loop.
        if (elapsed > 0 && ScaleOf(PlayButton()) > PlayAnimation().OriginalLocalScale().x * 0.9f + 1e-4f)
        {
            standing = elapsed;
        }
    }
    ASSERT_GT(standing, 0) << "the release never played";
    Down(PlayButton());
    EXPECT_GT(PlayAnimation().ElapsedAnimation(), standing) << "the new press goes on from where it stood";
}

TEST_F(ButtonClickAnimationTest, AnIdleButtonBouncesExceptWhileItIsHeld)
{
    EXPECT_TRUE(PlayAnimation().IsBouncing());
    Down(PlayButton());
    EXPECT_FALSE(PlayAnimation().IsBouncing()) << "held";
    Run(0.5f);
    EXPECT_FALSE(PlayAnimation().IsBouncing()) << "still held";
    Up(PlayButton());
    Run(0.5f);
    EXPECT_TRUE(PlayAnimation().IsBouncing()) << "released: the idle loop is back";
}

TEST_F(ButtonClickAnimationTest, AButtonThatCannotBePressedDoesNotMove)
{
    Engine::SceneObject& claim = Object("Screens/MenuScreen/CarEventPanel/ClaimButton");
    // Checked first, since an unmoved scale proves something about disabled buttons only if this
    // one really is disabled.
    ASSERT_FALSE(claim.GetComponent<Engine::UI::Button>()->IsInteractable());
    const float before = ScaleOf(claim);
    Down(claim);
    Run(0.2f);
    EXPECT_FLOAT_EQ(ScaleOf(claim), before);
    Up(claim);
}

} // namespace
} // namespace Tarvik::UI::Testing
