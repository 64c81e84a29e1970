/*
 * Plays keyboard and gamepad input into a match and checks what the cheats component makes of it:
 * steering, jumping, coins, skins and an instant win. A test builds or starts a match, adds the
 * component with or without permission, and then feeds input one frame at a time. The results are
 * read from the car's transform, the player's profile and the finishes recorded by the meta
 * object. Steering and jumping are tested with cheats disallowed, because they have to work
 * without permission, while the coin, skin and win keys need it.
 */
#include "game/Debug/GameCheats.h"

#include "engine/input/Input.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/Flow/MatchFixture.h"
#include "game/GameComponentTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Tarvik::Debug
{
namespace
{

using Core::Testing::MatchTest;

class GameCheatsTest : public MatchTest
{
protected:
    GameCheatsTest()
    {
        // The car templates carry interface parts (name labels).
        RegisterGameComponentTypes();
        // The scene is given the address of the fixture's own input, so what a test applies to it
        // is what components find through the service.
        scene.SetService<Engine::Input>(&input);
    }

    // Permission is set explicitly in both cases, so no test depends on the component's default.
    GameCheats& Cheats(bool allowed = true)
    {
        auto& cheats = scene.CreateObject("Cheats").AddComponent<GameCheats>(*game, meta, *config);
        cheats.SetCheatsAllowed(allowed);
        return cheats;
    }
    /// One frame with these input changes applied at its start, as the app's feed applies events.
    void Frame(const std::function<void()>& events = {})
    {
        // The new input frame is opened before the changes are applied, so they belong to the
        // frame the scene is about to run.
        input.BeginFrame();
        if (events)
        {
            events();
        }
        scene.Frame(DT);
    }
    // Press and release take a frame each. The key is up again afterwards, so pressing it a second
    // time counts as a new press.
    void Press(Engine::Key key)
    {
        Frame([&] { input.ApplyKey(key, true); });
        Frame([&] { input.ApplyKey(key, false); });
    }
    Core::Cars::Car& PlayerCar() const { return *game->CarsManager().PlayerCar(); }
    // Degrees from the z axis towards the x axis: facing +z gives 0, facing +x gives 90. The
    // result lies between -180 and 180, so subtracting two headings gives the turn only while the
    // car does not cross the -z direction.
    float Heading() const
    {
        const Engine::Vec3 f = PlayerCar().GetTransform().Forward();
        return std::atan2(f.x, f.z) * Engine::Math::RAD_TO_DEG;
    }

    Engine::Input input;
};

struct SteerCase
{
    const char* name;
    // Only starts the input. The test releases it, and until then it stays held through the frames
    // without events.
    std::function<void(Engine::Input&)> hold;
    float sign; ///< +1: clockwise seen from above (right)
};

TEST_F(GameCheatsTest, KeysAndTheStickSteerThePlayersCar)
{
    const std::vector<SteerCase> cases{
        {"D", [](Engine::Input& in) { in.ApplyKey(Engine::Key::D, true); }, 1.0f},
        {"Right", [](Engine::Input& in) { in.ApplyKey(Engine::Key::Right, true); }, 1.0f},
        {"A", [](Engine::Input& in) { in.ApplyKey(Engine::Key::A, true); }, -1.0f},
        {"Left", [](Engine::Input& in) { in.ApplyKey(Engine::Key::Left, true); }, -1.0f},
        {"stick left",
         [](Engine::Input& in)
         {
             in.ApplyGamepadConnected(true);
             in.ApplyGamepadStick({-0.9f, 0.0f});
         },
         -1.0f},
    };
    StartMatch();
    Cheats(false);
    for (const SteerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float before = Heading();
        Frame([&] { c.hold(input); });
        for (int i = 0; i < 10; ++i)
        {
            Frame();
        }
        const float turned = Heading() - before;
        // Multiplying by the sign lets one check serve both directions: a left turn of -12 becomes
        // 12 and passes, while a right turn in a left case becomes negative and fails.
        EXPECT_GT(turned * c.sign, 5.0f) << turned;

        // Letting go: the car stops turning within a few steps, as when the finger lifts.
        Frame(
            [&]
            {
                // Releases the four keys whichever one was held, and disconnects the pad to end
                // the stick's input, so the next case starts with nothing held.
                for (Engine::Key key :
                     {Engine::Key::D, Engine::Key::Right, Engine::Key::A, Engine::Key::Left})
                {
                    input.ApplyKey(key, false);
                }
                input.ApplyGamepadConnected(false);
            });
        for (int i = 0; i < 20; ++i)
        {
            Frame();
        }
        const float settled = Heading();
        Frame();
        EXPECT_NEAR(Heading(), settled, 0.2f);
    }
}

TEST_F(GameCheatsTest, SpaceAndTheSouthButtonJump)
{
    StartMatch();
    Cheats(false);
    for (const bool pad : {false, true})
    {
        SCOPED_TRACE(pad ? "south button" : "space");
        Frames(60); // land and let the jump interval pass
        // Measured anew in each pass, after the car has landed, so the second jump is not compared
        // with the first one's height.
        const float ground = PlayerCar().GetTransform().Position().y;
        Frame(
            [&]
            {
                if (pad)
                {
                    input.ApplyGamepadConnected(true);
                    input.ApplyGamepadButton(Engine::GamepadButton::A, true);
                }
                else
                {
                    input.ApplyKey(Engine::Key::Space, true);
                }
            });
        Frames(8);
        EXPECT_GT(PlayerCar().GetTransform().Position().y, ground + 0.2f);
        // Lets go of both inputs whichever was used. Otherwise Space would still be held while the
        // button is tested.
        Frame(
            [&]
            {
                input.ApplyKey(Engine::Key::Space, false);
                input.ApplyGamepadButton(Engine::GamepadButton::A, false);
            });
    }
}

TEST_F(GameCheatsTest, MAddsCoinsAndNPutsOnTheNextOrdinarySkinWrappingAround)
{
    StartMatch();
    Cheats();
    const auto& skins = config->CarsConfig().UsualSkins();
    // The player owns the ordinary skins up front, so ownership does not affect which one comes
    // next.
    for (const auto& skin : skins)
    {
        meta.player.OpenSkins.push_back(skin.Skin());
    }
    const std::int32_t coins = meta.player.SoftMoney();
    Press(Engine::Key::M);
    EXPECT_EQ(meta.player.SoftMoney(), coins + GameCheats::CHEAT_COINS);

    // Starting at the last but one, the first press reaches the end of the list and the second
    // wraps to the front. This needs at least two ordinary skins, since the index is unsigned.
    meta.player.Skin = skins[skins.size() - 2].Skin();
    Press(Engine::Key::N);
    EXPECT_EQ(meta.player.Skin, skins.back().Skin());
    Press(Engine::Key::N);
    EXPECT_EQ(meta.player.Skin, skins.front().Skin());

    meta.player.Skin = "Premium_Vortex";
    Press(Engine::Key::N);
    EXPECT_EQ(meta.player.Skin, "Premium_Vortex") << "a skin outside the ordinary list is left alone";
}

TEST_F(GameCheatsTest, WWinsTheRunningMatchOnTheSpot)
{
    // The match is built but not started, so the first W arrives before there is anything to win.
    Build();
    Cheats();
    Press(Engine::Key::W);
    EXPECT_TRUE(meta.finishes.empty()) << "no match runs yet";

    game->StartGame(meta.player.MatchesCount, meta.player.CurrentLevel);
    game->Start();
    Frames(10);
    // Bots must be present before the win. Without them, the zero count afterwards would prove
    // nothing.
    ASSERT_GT(BotsCount(), 0);
    Press(Engine::Key::W);
    ASSERT_EQ(meta.finishes.size(), 1u);
    EXPECT_EQ(meta.finishes[0].place, 1);
    EXPECT_GT(meta.finishes[0].levelTime, 0.0f);
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_EQ(BotsCount(), 0);
    EXPECT_EQ(WinEffects().size(), 1u);
    Press(Engine::Key::W);
    EXPECT_EQ(meta.finishes.size(), 1u) << "once the match is over W does nothing";
}

TEST_F(GameCheatsTest, WithoutPermissionTheCheatKeysDoNothing)
{
    StartMatch();
    GameCheats& cheats = Cheats(false);
    EXPECT_FALSE(cheats.CheatsAllowed());
    const std::int32_t coins = meta.player.SoftMoney();
    const std::string skin = meta.player.Skin;
    // Each key would leave its own trace: M in the balance, N in the skin, W in the finishes and
    // the running state. The checks below cover the three of them.
    for (Engine::Key key : {Engine::Key::M, Engine::Key::N, Engine::Key::W})
    {
        Press(key);
    }
    EXPECT_EQ(meta.player.SoftMoney(), coins);
    EXPECT_EQ(meta.player.Skin, skin);
    EXPECT_TRUE(meta.finishes.empty());
    EXPECT_TRUE(game->IsPlaying());
}

} // namespace
} // namespace Tarvik::Debug
