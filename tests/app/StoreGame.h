#pragma once
// The whole game without a window, on a copy of the shipped data that a test may change, stopped at the
// menu; the test presses the store's real buttons by pointer events and reads what the player would see.

#include "AdConsent.h"
#include "app/GameApp.h"
#include "engine/core/Installed.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SettingsWriter.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Common/Prefs.h"
#include "game/Core/Meta.h"
#include "game/Model/Player.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/Store/StoreView.h"
#include "sdk/analytics/EventRecorder.h"
#include "sdk/analytics/Record.h"
#include "sdk/analytics/RecordStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace App::Testing
{

class StoreGame : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr const char* STORE = "UIRoot/Screens/MenuScreen/StoreView/";

    StoreGame() { std::filesystem::copy(DataRoot(), data.Path(), std::filesystem::copy_options::recursive); }

    /// Changes one configuration record of the data copy before Start.
    void EditConfig(const std::string& record, const std::function<void(nlohmann::json&)>& edit)
    {
        const auto file = data / ("config/" + record + ".json");
        nlohmann::json json = nlohmann::json::parse(Engine::Testing::ReadBytes(file));
        edit(json);
        Engine::Testing::WriteBytes(file, json.dump(2));
    }

    /// Builds the headless game and runs it until the menu is shown.
    void Start()
    {
        EditConfig("GameConfig", [](nlohmann::json& c) { c["maxLoadingTimeSec"] = 0.1; });
        app.reset();
        profile = std::make_unique<Engine::Testing::TempFolder>();
        Options options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = profile->Path().string();
        if (beforeBuild)
        {
            beforeBuild(profile->Path());
        }
        // A returning player: the consent was given on an earlier start.
        StoreAdConsent(profile->Path());
        OpenToMenu(options);
        ASSERT_TRUE(MenuShown()) << "the menu never came";
        // A new profile's first menu introduces the car event; the player closes it with Escape first.
        TapKey(Engine::Key::Escape);
        Run(0.5f);
        ASSERT_TRUE(Tarvik::UI::Common::ScreenController::Instance()->OpenPopups().empty());
    }

    /// Builds the headless game on the test's data and runs it until the menu is shown (or 600 frames).
    void OpenToMenu(const Options& options)
    {
        app = std::make_unique<GameApp>(options);
        app->Load(data.Path());
        app->BuildScene();
        scripted = std::make_unique<Engine::ScriptedInput>(app->GetInput());
        for (int i = 0; i < 600 && !MenuShown(); ++i)
        {
            Step();
        }
    }

    /// A key pressed for one frame and released on the next.
    void TapKey(Engine::Key key)
    {
        app->GetInput().BeginFrame();
        scripted->KeyDown(key);
        app->GetScene().Frame(FRAME);
        app->GetInput().BeginFrame();
        scripted->KeyUp(key);
        app->GetScene().Frame(FRAME);
    }

    bool MenuShown() const
    {
        auto* controller = Tarvik::UI::Common::ScreenController::Instance();
        return app && app->GetMeta() && app->GetMeta()->IsStarted() && controller &&
               dynamic_cast<Tarvik::UI::MenuScreen*>(controller->CurrentScreen()) != nullptr;
    }

    void Step()
    {
        app->GetInput().BeginFrame();
        app->GetScene().Frame(FRAME);
    }
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += FRAME)
        {
            Step();
        }
    }

    Engine::SceneObject& Object(const std::string& path) const
    {
        Engine::SceneObject* object = app->GetScene().Find(path);
        if (object == nullptr)
        {
            throw std::invalid_argument("no object " + path);
        }
        return *object;
    }
    Engine::SceneObject& StoreObject(const std::string& path) const { return Object(STORE + path); }
    static Engine::Vec2 ScreenPoint(const Engine::SceneObject& object)
    {
        const auto* rect = object.GetComponent<Engine::UI::RectTransform>();
        return rect->GetCanvas()->CanvasToScreen(rect->WorldRect().Center());
    }
    /// A touch down and up at the centre of the object, one frame each.
    void Press(const Engine::SceneObject& object)
    {
        const Engine::Vec2 point = ScreenPoint(object);
        app->GetInput().BeginFrame();
        scripted->PointerDown(point);
        app->GetScene().Frame(FRAME);
        app->GetInput().BeginFrame();
        scripted->PointerUp(point);
        app->GetScene().Frame(FRAME);
    }
    /// A quick horizontal drag across the middle of the screen: dx < 0 drags to the left.
    void Drag(float dx)
    {
        Engine::UI::Canvas* canvas = Tarvik::UI::Common::ScreenController::Instance()->Canvas();
        const Engine::Vec2 centre = canvas->CanvasToScreen(canvas->Size() * Engine::Vec2(0.5f, 0.3f));
        const Engine::Vec2 start{centre.x - dx * 0.5f, centre.y};
        app->GetInput().BeginFrame();
        scripted->PointerDown(start);
        app->GetScene().Frame(FRAME);
        for (int i = 1; i <= 4; ++i)
        {
            app->GetInput().BeginFrame();
            scripted->PointerMove(start + Engine::Vec2(dx * static_cast<float>(i) / 4.0f, 0));
            app->GetScene().Frame(FRAME);
        }
        app->GetInput().BeginFrame();
        scripted->PointerUp(start + Engine::Vec2(dx, 0));
        app->GetScene().Frame(FRAME);
        Run(0.5f);
    }

    Tarvik::UI::StoreView& Store() const
    {
        return *Object("UIRoot/Screens/MenuScreen/StoreView").GetComponent<Tarvik::UI::StoreView>();
    }
    Tarvik::Model::Player& Player() const { return app->GetMeta()->Player(); }
    /// Presses the menu's store button and waits for the camera to arrive.
    void OpenStore()
    {
        Press(Object("UIRoot/Screens/MenuScreen/StoreButton"));
        Run(2.0f);
    }
    /// The profile as stored.
    nlohmann::json StoredProfile() const
    {
        auto store = Engine::SettingsStore::Open(*profile / Engine::SettingsStore::DEFAULT_FILE_NAME);
        // The game commits its saves on a thread of their own; what it queued so far lands first.
        if (auto* writer = Engine::Installed<Engine::SettingsWriter>::Get())
        {
            writer->Flush();
        }
        const std::string text = store->GetString(Tarvik::Common::Prefs::PLAYER_DATA_KEY);
        return text.empty() ? nlohmann::json{} : nlohmann::json::parse(text);
    }

    /// The text fields of every analytics event of that name the game recorded so far, oldest first
    /// (fields of other kinds are left out).
    std::vector<std::map<std::string, std::string>> RecordedEvents(const std::string& name) const
    {
        auto& recorder = app->GetAnalyticsRecorder();
        recorder.WaitWritten();
        Sdk::Analytics::RecordStore stored(recorder.Settings().File);
        std::vector<std::map<std::string, std::string>> events;
        for (const auto& row : stored.Oldest(stored.Count()))
        {
            const auto record = Sdk::Analytics::RecordFromJson(nlohmann::ordered_json::parse(row.Json));
            if (record.Name != name)
            {
                continue;
            }
            std::map<std::string, std::string> fields;
            for (const auto& [key, value] : record.Fields)
            {
                if (const auto* text = std::get_if<std::string>(&value))
                {
                    fields[key] = *text;
                }
                else if (const auto* flag = std::get_if<bool>(&value))
                {
                    fields[key] = *flag ? "true" : "false";
                }
            }
            events.push_back(std::move(fields));
        }
        return events;
    }

    Engine::Testing::TempFolder data;
    /// Runs in Start on the new profile folder before the game is built (to put files there).
    std::function<void(const std::filesystem::path&)> beforeBuild;
    /// The player's profile folder; a new one for every Start.
    std::unique_ptr<Engine::Testing::TempFolder> profile;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Engine::ScriptedInput> scripted;
};

} // namespace App::Testing
