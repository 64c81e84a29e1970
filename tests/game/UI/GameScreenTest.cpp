#include "UiTestScene.h"

#include "game/Core/CarsManager.h"
#include "game/Core/Field/IFieldSizeProvider.h"
#include "game/Core/Joystick.h"
#include "game/UI/GameScreen.h"
#include "game/UI/MenuScreen.h"

#include <algorithm>

namespace Tarvik::UI::Testing
{
namespace
{

struct FixedField : Core::IFieldSizeProvider
{
    std::int32_t CurrentFieldSize() const override { return 20; }
};

/// Reads the player's input once per physics step, as the match does first in its step.
class PlayerInputReader : public Engine::Component
{
public:
    explicit PlayerInputReader(Core::IGame& game) : game(game) {}

protected:
    void FixedUpdate() override { game.ReadPlayerInput.Raise(); }

private:
    Core::IGame& game;
};

/// The match screen over a roster without bots, on a phone whose top 100 pixels are a notch.
class GameScreenTest : public UiTestScene
{
protected:
    GameScreenTest()
    {
        display.SetForTests({1080, 1920}, 160, {0, 100, 1080, 1820});
        LoadTemplates();
        game.roster = &roster;
        scene.CreateObject("Match").AddComponent<PlayerInputReader>(game);
        BuildInterface().ShowScreen<GameScreen>().Setup(meta, *config, game);
        joystick = Object("Screens/GameScreen/JoystickArea").GetComponent<Core::Joystick>();
    }
    std::size_t Count(const std::string& call) const
    {
        return static_cast<std::size_t>(std::count(game.calls.begin(), game.calls.end(), call));
    }
    /// One frame with a pointer change applied first.
    template <typename Apply> void FrameWith(Apply apply)
    {
        input.BeginFrame();
        apply();
        scene.Frame(FRAME);
    }

    FixedField field;
    Core::CarsManager roster{scene, game, meta, *config, field};
    Core::Joystick* joystick = nullptr;
};

TEST_F(GameScreenTest, TheScreenFitsTheSafeArea)
{
    const auto* rect = Object("Screens/GameScreen").GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1820.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1);
}

TEST_F(GameScreenTest, ShownAgainAfterTheWindowTurnedItFitsTheNewSafeArea)
{
    // The phone turns: the notch is now on the left and the home bar at the bottom.
    display.SetForTests({1920, 1080}, 160, {100, 0, 1820, 1040});
    Engine::SceneObject& screen = Object("Screens/GameScreen");
    screen.SetActive(false);
    screen.SetActive(true);
    const auto* rect = screen.GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 100.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 40.0f / 1080.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1);
}

TEST_F(GameScreenTest, EveryPhysicsStepSteersWhilePressedAndARestingJoystickSendsNothing)
{
    // A resting joystick sends nothing, so keys or a gamepad may steer meanwhile; when nobody steers, the
    // match itself stops the turn.
    Step();
    EXPECT_TRUE(game.calls.empty());

    FrameWith([this] { scripted.PointerDown({500, 1200}); });
    FrameWith([this] { scripted.PointerMove({560, 1200}); });
    const std::size_t before = Count("TurnPlayerCar");
    Step();
    Step();
    ASSERT_TRUE(joystick->IsPressed());
    EXPECT_EQ(Count("TurnPlayerCar"), before + 2) << "one turn per physics step";
    EXPECT_FLOAT_EQ(game.turns.back(), joystick->Horizontal());
    EXPECT_GT(game.turns.back(), 0);

    FrameWith([this] { scripted.PointerUp({560, 1200}); });
    const std::size_t calls = game.calls.size();
    Step();
    Step();
    EXPECT_EQ(game.calls.size(), calls);
    EXPECT_EQ(Count("PlayerStopTurn"), 0u);
}

TEST_F(GameScreenTest, AShortTouchJumps)
{
    FrameWith([this] { scripted.PointerDown({500, 1200}); });
    FrameWith([this] { scripted.PointerUp({500, 1200}); });
    EXPECT_EQ(Count("TapOnScreen"), 1u);
}

TEST_F(GameScreenTest, AnInactiveJoystickSendsNothing)
{
    joystick->GetSceneObject().SetActive(false);
    game.calls.clear();
    FrameWith([this] { scripted.PointerDown({500, 1200}); });
    FrameWith([this] { scripted.PointerUp({500, 1200}); });
    Run(0.2f);
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(GameScreenTest, AHiddenScreenNeitherSteersNorJumps)
{
    Common::ScreenController::Instance()->ShowScreen<MenuScreen>();
    game.calls.clear();
    FrameWith([this] { scripted.PointerDown({500, 1200}); });
    FrameWith([this] { scripted.PointerUp({500, 1200}); });
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(GameScreenTest, AnUnknownBotNameIsIgnored)
{
    game.Events().BotFallOut.Raise("Nobody");
    EXPECT_TRUE(Common::ScreenController::Instance()->GetScreen<GameScreen>()->BotNames().empty());
}

} // namespace
} // namespace Tarvik::UI::Testing
