// The testers' debug panel in the headless game: opened with F1 and pressed by pointer events as a
// tester's finger would, it changes the coins and the level, wipes the save and hides the interface,
// and the game under it never sees those presses.

#include "game/Debug/DebugPanel.h"
#include "app/DataRoot.h"
#include "app/GameApp.h"
#include "engine/core/Installed.h"
#include "engine/core/Scene.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SettingsWriter.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "game/Common/Prefs.h"
#include "game/Core/Meta.h"
#include "game/Model/Player.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/MenuScreen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace App::Testing
{
namespace
{

class DebugPanelGame : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    const Engine::Vec2 window{540, 960};

    DebugPanelGame()
    {
        std::filesystem::copy(DataRoot(), data.Path(), std::filesystem::copy_options::recursive);
        const auto file = data / "config/GameConfig.json";
        nlohmann::json config = nlohmann::json::parse(Engine::Testing::ReadBytes(file));
        config["maxLoadingTimeSec"] = 0.1;
        Engine::Testing::WriteBytes(file, config.dump(2));
    }

    /// The headless game with these cheats, run until the menu is shown and its first popup closed.
    void Start(bool cheats)
    {
        Options options;
        options.headless = true;
        options.seed = 5;
        options.cheats = cheats;
        options.dataDir = profile.Path().string();
        app = std::make_unique<GameApp>(options);
        app->Load(data.Path());
        app->BuildScene();
        scripted = std::make_unique<Engine::ScriptedInput>(app->GetInput());
        for (int i = 0; i < 600 && !MenuShown(); ++i)
        {
            Frame();
        }
        ASSERT_TRUE(MenuShown()) << "the menu never came";
        // A new profile's first menu introduces the car event; Escape closes it.
        Frame([&] { scripted->KeyDown(Engine::Key::Escape); });
        Frame([&] { scripted->KeyUp(Engine::Key::Escape); });
        for (int i = 0; i < 30; ++i)
        {
            Frame();
        }
    }
    bool MenuShown() const
    {
        auto* controller = Tarvik::UI::Common::ScreenController::Instance();
        return app->GetMeta() && app->GetMeta()->IsStarted() && controller &&
               dynamic_cast<Tarvik::UI::MenuScreen*>(controller->CurrentScreen()) != nullptr;
    }
    /// One frame as the app's loop runs it: the events, the panel, then the game.
    void Frame(const std::function<void()>& events = {})
    {
        app->GetInput().BeginFrame();
        if (events)
        {
            events();
        }
        app->RunDebugOverlay(window, FRAME);
        gameSawThePointer = gameSawThePointer || app->GetInput().TouchCount() > 0;
        app->GetScene().Frame(FRAME);
    }
    void PressKey(Engine::Key key)
    {
        Frame([&] { scripted->KeyDown(key); });
        Frame([&] { scripted->KeyUp(key); });
    }
    /// A finger down on the panel's item, and up the next frame.
    void Tap(const std::string& id)
    {
        const auto box = app->GetDebugOverlay().ItemRect(id);
        ASSERT_TRUE(box.has_value()) << id << " is not on the panel";
        const Engine::Vec2 at = box->Center();
        Frame([&] { scripted->PointerDown(at); });
        Frame([&] { scripted->PointerUp(at); });
        Frame();
    }
    void Type(std::initializer_list<Engine::Key> keys)
    {
        for (Engine::Key key : keys)
        {
            PressKey(key);
        }
    }
    Tarvik::Model::Player& Player() const { return app->GetMeta()->Player(); }
    nlohmann::json Stored() const
    {
        // The game commits its saves on a thread of their own; what it queued so far lands first.
        if (auto* writer = Engine::Installed<Engine::SettingsWriter>::Get())
        {
            writer->Flush();
        }
        const std::string text =
            Tarvik::Common::Prefs::Store()->GetString(Tarvik::Common::Prefs::PLAYER_DATA_KEY);
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }

    Engine::Testing::TempFolder data;
    Engine::Testing::TempFolder profile;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Engine::ScriptedInput> scripted;
    bool gameSawThePointer = false;
};

TEST_F(DebugPanelGame, ATesterChangesCoinsAndLevelWipesTheSaveAndHidesTheInterface)
{
    Start(true);
    Engine::DebugOverlay& panel = app->GetDebugOverlay();
    PressKey(Engine::Key::F1);
    ASSERT_TRUE(panel.IsOpen());
    gameSawThePointer = false;

    const std::int32_t coins = Player().SoftMoney();
    Tap(Tarvik::Debug::DebugPanel::StepId("SoftMoney", 1000));
    EXPECT_EQ(Player().SoftMoney(), coins + 1000);
    EXPECT_EQ(Stored()["softMoney"], coins + 1000) << "saved at once";

    Tap("Level");
    Type({Engine::Key::Backspace, Engine::Key::Digit2, Engine::Key::Digit5, Engine::Key::Return});
    EXPECT_EQ(Player().CurrentLevel, 25);
    EXPECT_EQ(Stored()["CurrentLevel"], 25);
    Tap(Tarvik::Debug::DebugPanel::StepId("Level", -1));
    EXPECT_EQ(Player().CurrentLevel, 24);
    EXPECT_EQ(app->GetDebugPanel().Status(), "Level: 24") << "the panel tells what the edit did";

    Tap("ToggleUI");
    Engine::UI::Canvas& canvas = *Tarvik::UI::Common::ScreenController::Instance()->Canvas();
    EXPECT_FALSE(canvas.IsActiveAndEnabled()) << "the screens are hidden";
    Tap("ToggleUI");
    EXPECT_TRUE(canvas.IsActiveAndEnabled()) << "and shown again";

    Tap("ResetSave");
    EXPECT_FALSE(Tarvik::Common::Prefs::Store()->HasKey(Tarvik::Common::Prefs::PLAYER_DATA_KEY));
    EXPECT_EQ(Player().CurrentLevel, 24) << "the running game keeps its profile";
    EXPECT_EQ(app->GetDebugPanel().Status(), "Reset save: done");

    EXPECT_FALSE(gameSawThePointer) << "every press on the panel was the panel's";
    Tap(Tarvik::Debug::DebugPanel::CLOSE_ID);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_TRUE(MenuShown()) << "the menu under the panel went on as it was";
}

TEST_F(DebugPanelGame, WithoutCheatsAReleaseBuildKeepsThePanelShut)
{
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds always offer the panel";
#endif
    Start(false);
    PressKey(Engine::Key::F1);
    Frame([&] { scripted->Fingers(3); });
    EXPECT_FALSE(app->GetDebugOverlay().IsOpen());
}

} // namespace
} // namespace App::Testing
