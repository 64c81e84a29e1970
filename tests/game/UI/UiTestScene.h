#pragma once
// A scene with the shipped interface (data/templates/UI), an Input fed by scripted pointer events, a display,
// a silent sound manager, the player's profile in a temp settings store, and stand-ins for the flow and the
// match that record what the interface asks of them.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Display.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/TempFolder.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Common/Prefs.h"
#include "game/Configuration/ConfigFolder.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Core/PopUpsManager.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSource.h"
#include "game/GameComponentTypes.h"
#include "game/Support/ShippedData.h"
#include "game/Support/TestGame.h"
#include "game/Support/TestMeta.h"
#include "game/Support/TestServices.h"
#include "game/UI/Common/ScreenController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvik::UI::Testing
{

/// The shipped interface templates.
inline std::filesystem::path ShippedUiTemplates()
{
    return Core::Testing::ShippedDataFolder() / "templates" / "UI";
}

class UiTestScene : public ::testing::Test
{
protected:
    static constexpr float FRAME = 0.02f; ///< seconds

    UiTestScene() : store(Engine::SettingsStore::Open(folder / "settings.db")), scripted(input)
    {
        Engine::InitLog();
        RegisterGameComponentTypes();
        display.SetForTests({1080, 1920}, 480, {0, 0, 1080, 1920});
        scene.SetService(&input);
        scene.SetService(&display);
        scene.SetService(audio.get());
        // Nothing advances the silent backend here, so a played clip keeps its player busy: every play
        // takes a player of its own and the players list what was played.
        const std::filesystem::path sounds = folder / "sounds";
        std::filesystem::create_directories(sounds);
        for (const char* clip : {"click", "win_screen", "loose_screen", "collect_coins"})
        {
            Engine::AudioClip::WriteWav(sounds / (std::string(clip) + ".wav"), std::vector<std::int16_t>(16),
                                        8000, 1);
        }
        Core::SoundManager::SetSoundsFolder(sounds);
        Core::SoundManagerFields settings;
        settings.clickClip = "click";
        settings.winScreenClip = "win_screen";
        settings.looseScreenClip = "loose_screen";
        settings.collectCoinsClip = "collect_coins";
        sound = &scene.CreateObject("SoundManager").AddComponent<Core::SoundManager>(settings);
        meta.match = &game;
        meta.popUps = &popUpsManager;
    }

    /// Loads the shipped interface templates plus extra ones given as JSON texts, into the scene.
    void LoadTemplates(const std::vector<std::string>& extra = {})
    {
        library.LoadFolder(ShippedUiTemplates());
        for (std::size_t i = 0; i < extra.size(); ++i)
        {
            library.LoadText(extra[i], "test template " + std::to_string(i));
        }
        library.CheckReferences();
        library.Install(scene.GetTemplates());
    }
    /// Builds the shipped interface root.
    Common::ScreenController& BuildInterface(const std::string& root = "UIRoot")
    {
        scene.Instantiate(root);
        return *Common::ScreenController::Instance();
    }

    /// One frame of dt seconds with no new pointer event.
    void Step(float dt = FRAME)
    {
        input.BeginFrame();
        scene.Frame(dt);
    }
    /// Frames of FRAME seconds for about this many seconds.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME)
        {
            Step();
        }
    }
    /// The window position of the centre of an object's rectangle.
    static Engine::Vec2 ScreenPoint(const Engine::SceneObject& object)
    {
        const auto* rect = object.GetComponent<Engine::UI::RectTransform>();
        return rect->GetCanvas()->CanvasToScreen(rect->WorldRect().Center());
    }
    /// A touch that goes down and up at the centre of the object, one frame each, through the pointer router.
    void Press(const Engine::SceneObject& object) { PressAt(ScreenPoint(object)); }
    /// A touch that goes down and up at a window point, one frame each.
    void PressAt(Engine::Vec2 point)
    {
        input.BeginFrame();
        scripted.PointerDown(point);
        scene.Frame(FRAME);
        input.BeginFrame();
        scripted.PointerUp(point);
        scene.Frame(FRAME);
    }
    /// The object at a path below the interface root ("Screens/MenuScreen/PlayButton").
    Engine::SceneObject& Object(const std::string& path, const std::string& root = "UIRoot") const
    {
        Engine::SceneObject* object = scene.Find(root + "/" + path);
        if (object == nullptr)
        {
            throw std::invalid_argument("no object " + path);
        }
        return *object;
    }
    std::string TextAt(const std::string& path) const
    {
        return Object(path).GetComponent<Engine::UI::Text>()->Content();
    }
    /// The clips the sound manager has played so far (one entry per player that played one).
    std::vector<std::string> PlayedClips() const
    {
        std::vector<std::string> names;
        for (const Core::SoundSource* source : sound->AudioSources())
        {
            if (source->Clip())
            {
                names.push_back(source->Clip()->Name());
            }
        }
        return names;
    }
    /// How often a clip has been played.
    std::size_t ClipCount(const std::string& name) const
    {
        const auto clips = PlayedClips();
        return static_cast<std::size_t>(std::count(clips.begin(), clips.end(), name));
    }
    bool PlayedClip(const std::string& name) const { return ClipCount(name) > 0; }

    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::SettingsStore> store;
    Tarvik::Testing::TestServices services{*store};
    std::shared_ptr<const Configuration::GameConfig> config =
        Configuration::LoadGameConfig(Configuration::Testing::ShippedConfigFolder());
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::OpenNull();
    Engine::Input input;
    Engine::ScriptedInput scripted;
    Engine::Display display;
    Engine::TemplateLibrary library;
    Engine::Scene scene;
    Core::SoundManager* sound = nullptr;
    /// The flow, recording the calls the interface makes.
    Core::Testing::TestMeta meta;
    /// The match, recording steering, jumps and the end for the bots; it is playing.
    Core::Testing::TestGame game{true};
    /// The popup rules of the profile, on the flow stand-in (no screens: the tutorial is not shown).
    Core::PopUpsManager popUpsManager{meta.player, *config, meta, nullptr};
};

} // namespace Tarvik::UI::Testing
