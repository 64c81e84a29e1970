#pragma once
// The windowed game in this process on SDL's offscreen driver: the shipped data (with a short loading
// screen so tests reach the menu sooner), a profile in a temp folder, and a look at the drawn frames.

#include "AdConsent.h"
#include "app/GameApp.h"
#include "engine/core/Installed.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/TextureLibrary.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SettingsWriter.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Common/Prefs.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Game.h"
#include "game/Core/Meta.h"
#include "game/UI/Common/ScreenController.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace App::Testing
{

/// The colour a tile shows untouched (`touched` false) or touched, from the tiles' own texture.
inline Engine::Color TileColour(bool touched)
{
    const Engine::TexturePixels pixels = Engine::GenerateTexture("TileGradient");
    // Bottom row first: the touched colour is low in v, the untouched one high.
    const std::size_t row = touched ? 0 : static_cast<std::size_t>(pixels.height - 1);
    const std::uint8_t* p = &pixels.rgba[row * static_cast<std::size_t>(pixels.width) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

/// The element's rectangle in the window, as fractions of its size from the top-left corner.
inline std::array<float, 4> ElementBounds(const Engine::SceneObject& element)
{
    const Engine::UI::Canvas& canvas = *Tarvik::UI::Common::ScreenController::Instance()->Canvas();
    const Engine::UI::Rect rect = element.GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const Engine::Vec2 a = canvas.CanvasToScreen(rect.min), b = canvas.CanvasToScreen(rect.min + rect.size);
    const Engine::Vec2 screen = canvas.ScreenSize();
    return {std::min(a.x, b.x) / screen.x, std::min(a.y, b.y) / screen.y, std::max(a.x, b.x) / screen.x,
            std::max(a.y, b.y) / screen.y};
}

/// A key pressed or released on the window's keyboard.
inline void KeyEvent(SDL_Scancode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
}

/// A left mouse button event at a point of the window (window units), as the window's mouse sends it.
inline void ClickAt(Engine::Vec2 at, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&event);
}

/// A left mouse button event at the centre of an element.
inline void ClickElement(const Engine::SceneObject& element, bool down)
{
    const Engine::UI::Canvas& canvas = *Tarvik::UI::Common::ScreenController::Instance()->Canvas();
    ClickAt(canvas.CanvasToScreen(element.GetComponent<Engine::UI::RectTransform>()->WorldRect().Center()),
            down);
}

class WindowGame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Mesa's software driver keeps one-time start-up state it never frees; unloading it with the
        // window would report that state as leaked, so the test process keeps the driver loaded.
        static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        (void)loaded;
    }

    void SetUp() override
    {
        std::filesystem::copy(DataRoot(), data.Path(), std::filesystem::copy_options::recursive);
        const auto file = data / "config/GameConfig.json";
        nlohmann::json config = nlohmann::json::parse(Engine::Testing::ReadBytes(file));
        config["maxLoadingTimeSec"] = 0.2;
        Engine::Testing::WriteBytes(file, config.dump(2));
        options.seed = 3;
        options.dataDir = profile.Path().string();
        // A returning player: the consent was given on an earlier start.
        StoreAdConsent(profile.Path());
        options.fixedClock = true;
        options.recordLinks = true;
    }

    /// Builds the game with `options` and runs its window; frameDrawn sees every drawn frame (its pixels
    /// can be read then). Returns the exit status.
    int Run(const std::function<void(GameApp&, const DrawnFrame&)>& frameDrawn)
    {
        GameApp app(options);
        app.Load(data.Path());
        app.BuildScene();
        if (beforeRun)
        {
            beforeRun(app);
        }
        return app.RunWindow([&](const DrawnFrame& frame) { frameDrawn(app, frame); });
    }

    /// The frame drawn so far.
    static Engine::Image ReadFrame()
    {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
        return Engine::ReadFramebuffer({w, h});
    }

    /// True once the menu is the current screen and the flow has started.
    static bool MenuShown()
    {
        auto* controller = Tarvik::UI::Common::ScreenController::Instance();
        return controller && controller->CurrentScreen() &&
               controller->CurrentScreen()->GetSceneObject().Name() == "MenuScreen";
    }

    /// True while a match runs.
    static bool Playing(GameApp& app)
    {
        return app.GetMeta() && app.GetMeta()->IsStarted() && app.GetMeta()->Game().IsPlaying();
    }

    /// The name of the screen shown, or empty.
    static std::string CurrentScreenName()
    {
        auto* controller = Tarvik::UI::Common::ScreenController::Instance();
        return controller && controller->CurrentScreen()
                   ? controller->CurrentScreen()->GetSceneObject().Name()
                   : std::string();
    }

    /// The interface object at a path below the screen controller, or null.
    static Engine::SceneObject* FindElement(const std::string& path)
    {
        auto* controller = Tarvik::UI::Common::ScreenController::Instance();
        Engine::Transform* found = controller ? controller->GetTransform().Find(path) : nullptr;
        return found ? &found->GetSceneObject() : nullptr;
    }

    /// Closes the window as the player would.
    static void CloseWindow()
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    /// The stored profile as JSON (empty when none is stored).
    nlohmann::json StoredProfile() const
    {
        auto store = Engine::SettingsStore::Open(profile / Engine::SettingsStore::DEFAULT_FILE_NAME);
        // The game commits its saves on a thread of their own; what it queued so far lands first.
        if (auto* writer = Engine::Installed<Engine::SettingsWriter>::Get())
        {
            writer->Flush();
        }
        const std::string text = store->GetString(Tarvik::Common::Prefs::PLAYER_DATA_KEY);
        return text.empty() ? nlohmann::json{} : nlohmann::json::parse(text);
    }

    /// Presses an element over two frames: down on the first call of a step, up on the next.
    class Presser
    {
    public:
        /// True once the press is complete (down and up sent); false while the element is missing or hidden.
        bool Press(const std::string& path)
        {
            Engine::SceneObject* element = FindElement(path);
            if (element == nullptr || !element->ActiveInHierarchy())
            {
                return false;
            }
            ClickElement(*element, !down);
            down = !down;
            return !down;
        }

    private:
        bool down = false;
    };

    Engine::Testing::TempFolder data;
    Engine::Testing::TempFolder profile;
    Options options;
    std::function<void(GameApp&)> beforeRun; ///< after BuildScene, before the window opens
};

} // namespace App::Testing
