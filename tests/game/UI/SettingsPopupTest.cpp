/*
 * Drives the settings popup as a player does, from the menu's settings button to its sound switch,
 * its link and the ways to close it. StartProfile ties a profile to the sound system and shows the
 * menu for it, and OpenSettings then presses the button and remembers the popup. The InPopup
 * helpers look objects up in that remembered popup, so they need OpenSettings first. Touches, keys
 * and gamepad buttons go through the scripted input, and the results are read from the profile,
 * the audio volume, the recorded addresses and the recorded calls.
 */
#include "UiTestScene.h"

#include "engine/platform/UrlOpener.h"
#include "engine/ui/Toggle.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/SoundSettings.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/SettingsPopup.h"
#include "support/CaseName.h"

#include <algorithm>
#include <functional>

namespace Tarvik::UI::Testing
{
namespace
{

class SettingsPopupTest : public UiTestScene
{
protected:
    SettingsPopupTest()
    {
        LoadTemplates();
        controller = &BuildInterface();
        // The opener works in recording mode, so the link test can read which addresses were asked
        // for.
        scene.SetService(&urls);
        // A profile past its first menu: no car event introduction covers the menu.
        meta.player.CarEventIsStarted = true;
        StartProfile(meta.player);
    }
    /// The sound switch of this profile, and the menu shown for it.
    void StartProfile(Model::Player& profile)
    {
        soundSettings = std::make_unique<Core::SoundSettings>(profile, audio.get());
        // A plain pointer to an object the fixture owns, so it has to be set again each time
        // soundSettings is replaced.
        meta.sound = soundSettings.get();
        const auto& levels = config->GameFieldConfig().Levels();
        // The menu takes the first two configured levels, so the configuration must have at least
        // two.
        controller->ShowScreen<MenuScreen>().Setup(meta, *config, nullptr, levels.at(0), levels.at(1),
                                                   profile);
    }
    /// Presses the menu's settings button and lets the popup open.
    SettingsPopup& OpenSettings()
    {
        Press(Object("Screens/MenuScreen/SettingButton"));
        Run(0.5f);
        const auto popups = controller->OpenPopups();
        // ASSERT_EQ cannot be used in a function that returns a value. A failed EXPECT_EQ carries
        // on, so the null check below throws before the caller could use a missing popup.
        EXPECT_EQ(popups.size(), 1U);
        popup = popups.empty() ? nullptr : dynamic_cast<SettingsPopup*>(popups.back());
        if (popup == nullptr)
        {
            throw std::logic_error("the settings popup did not open");
        }
        popupObject = popup->GetSceneObject();
        return *popup;
    }
    /// The object at a path inside the popup opened last.
    Engine::SceneObject& InPopup(const std::string& path) const
    {
        Engine::SceneObject* object = popupObject.Get();
        // A destroyed popup and an unknown path both end in null here, and so in the same
        // exception.
        Engine::Transform* found = object ? object->GetTransform().Find(path) : nullptr;
        if (found == nullptr)
        {
            throw std::invalid_argument("no object " + path + " in the popup");
        }
        return found->GetSceneObject();
    }
    Engine::UI::Toggle& SoundToggle() const
    {
        return *InPopup("Dialog/SoundRow/SoundToggle").GetComponent<Engine::UI::Toggle>();
    }
    bool CheckShown() const
    {
        // The check mark is judged by whether its graphic is enabled, not by whether its object is
        // active.
        return InPopup("Dialog/SoundRow/SoundToggle/Check").GetComponent<Engine::UI::Graphic>()->Enabled();
    }
    void PressInPopup(const std::string& path) { Press(InPopup(path)); }

    Common::ScreenController* controller = nullptr;
    Engine::UrlOpener urls{Engine::UrlOpenMode::Recording};
    std::unique_ptr<Core::SoundSettings> soundSettings;
    // Unlike popupObject, this pointer does not become null when the popup is destroyed, so it is
    // good only while the popup is open.
    SettingsPopup* popup = nullptr;
    Engine::Ref<Engine::SceneObject> popupObject;
};

TEST_F(SettingsPopupTest, TheSoundSwitchIsKeptInTheProfileAcrossARestart)
{
    OpenSettings();
    EXPECT_TRUE(SoundToggle().IsOn()) << "a new profile plays sound";
    EXPECT_TRUE(CheckShown());

    PressInPopup("Dialog/SoundRow/SoundToggle");
    EXPECT_FALSE(SoundToggle().IsOn());
    EXPECT_FALSE(CheckShown());
    // The switch and the stored flag have opposite senses: switch off means MuteSound true and
    // master volume 0.
    EXPECT_TRUE(meta.player.MuteSound);
    EXPECT_EQ(audio->MasterVolume(), 0.0f);
    PressInPopup("Dialog/CloseButton");
    Run(0.5f);
    EXPECT_TRUE(controller->OpenPopups().empty());

    // A restart: the settings file is opened again and the profile read from it.
    meta.sound = nullptr;
    // The teardown runs from user to resource: the sound settings go first, then the services let
    // go of the store, and only then is the store destroyed. This way nothing is left pointing at
    // it, and the file is closed before it is opened again.
    soundSettings.reset();
    services.InstallStore(nullptr);
    store.reset();
    // The volume is still 0 from the muting above. Raising it to 1 means that the 0 found after
    // the restart can only come from the saved profile.
    audio->SetMasterVolume(1.0f);
    store = Engine::SettingsStore::Open(folder / "settings.db");
    services.InstallStore(store.get());
    // Load is given no store, so the reopened one must be installed before this call.
    std::unique_ptr<Model::Player> reloaded = Model::Player::Load(config->CarsConfig());
    // Everything below builds on a muted profile, so the test stops here if the flag was not
    // saved.
    ASSERT_TRUE(reloaded->MuteSound);
    StartProfile(*reloaded);
    EXPECT_EQ(audio->MasterVolume(), 0.0f) << "the saved switch applies at start";

    OpenSettings();
    EXPECT_FALSE(SoundToggle().IsOn()) << "settings opened muted show the switch off";
    PressInPopup("Dialog/SoundRow/SoundToggle");
    EXPECT_FALSE(reloaded->MuteSound);
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    // A third profile is loaded from the store, so this checks what was written and not the flag
    // in memory.
    EXPECT_FALSE(Model::Player::Load(config->CarsConfig())->MuteSound) << "switching on is saved too";
}

TEST_F(SettingsPopupTest, TheLinkButtonOpensTheConfiguredAddress)
{
    OpenSettings();
    PressInPopup("Dialog/TermsAndPrivacyButton");
    // Comparing the whole list also shows that one press opens the address once.
    EXPECT_EQ(urls.OpenedUrls(), std::vector<std::string>{config->UIConfig().TermsAndPrivacyLink()});
    EXPECT_EQ(controller->OpenPopups().size(), 1U) << "the popup stays open";
}

// The popup can be closed by touch (the first two), by a cancel input (Escape, east) or by a
// confirm input (Enter, south). The confirm inputs matter most here, because on the bare menu the
// same ones press PLAY.
enum class CloseBy
{
    CloseButton,
    DarkArea,
    Escape,
    GamepadEast,
    Enter,
    GamepadSouth,
};

struct CloseCase
{
    // GoogleTest accepts only letters, digits and underscores in the name of a parameterized case,
    // so this free text is passed through the CaseName generator.
    std::string name;
    CloseBy by;
};

class SettingsPopupCloses : public SettingsPopupTest, public ::testing::WithParamInterface<CloseCase>
{
protected:
    /// One frame with the key or button down, one with it up.
    template <typename Down, typename Up> void Tap(Down down, Up up)
    {
        // Press and release each get an input frame of their own, so the scene sees the key down
        // for one whole frame before it goes up.
        input.BeginFrame();
        down();
        scene.Frame(FRAME);
        input.BeginFrame();
        up();
        scene.Frame(FRAME);
    }
};

TEST_P(SettingsPopupCloses, AndTheMenuTakesTapsAgain)
{
    OpenSettings();
    switch (GetParam().by)
    {
    case CloseBy::CloseButton:
        PressInPopup("Dialog/CloseButton");
        break;
    case CloseBy::DarkArea:
        // Near a corner of the 1080 by 1920 window, clear of the dialog.
        PressAt({40, 1880});
        break;
    case CloseBy::Escape:
        Tap([this] { scripted.KeyDown(Engine::Key::Escape); },
            [this] { scripted.KeyUp(Engine::Key::Escape); });
        break;
    case CloseBy::GamepadEast:
        Tap([this] { scripted.ButtonDown(Engine::GamepadButton::B); },
            [this] { scripted.ButtonUp(Engine::GamepadButton::B); });
        break;
    case CloseBy::Enter:
        // The dialog's default button is its close button: Enter answers it, and not PLAY under it.
        Tap([this] { scripted.KeyDown(Engine::Key::Return); },
            [this] { scripted.KeyUp(Engine::Key::Return); });
        break;
    case CloseBy::GamepadSouth:
        Tap([this] { scripted.ButtonDown(Engine::GamepadButton::A); },
            [this] { scripted.ButtonUp(Engine::GamepadButton::A); });
        break;
    }
    Run(0.5f);
    EXPECT_TRUE(controller->OpenPopups().empty());
    EXPECT_EQ(popupObject.Get(), nullptr) << "the popup is gone once its close animation ran";
    EXPECT_TRUE(PlayedClip("click"));
    Press(Object("Screens/MenuScreen/PlayButton"));
    // One entry proves two things: the menu answers again, and the input that closed the popup did
    // not reach PLAY as well, which would have made two.
    EXPECT_EQ(meta.calls, std::vector<std::string>{"StartGame"});
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsPopupCloses,
                         ::testing::Values(CloseCase{"close button", CloseBy::CloseButton},
                                           CloseCase{"dark area around", CloseBy::DarkArea},
                                           CloseCase{"Escape key", CloseBy::Escape},
                                           CloseCase{"gamepad east button", CloseBy::GamepadEast},
                                           CloseCase{"Enter key", CloseBy::Enter},
                                           CloseCase{"gamepad south button", CloseBy::GamepadSouth}),
                         TestSupport::CaseName{});

TEST_F(SettingsPopupTest, EnterAndTheGamepadsSouthButtonPressPlayOnTheMenu)
{
    struct Case
    {
        const char* name;
        std::function<void()> down;
        std::function<void()> up;
    };
    const Case cases[] = {{"Enter", [this] { scripted.KeyDown(Engine::Key::Return); },
                           [this] { scripted.KeyUp(Engine::Key::Return); }},
                          {"south button", [this] { scripted.ButtonDown(Engine::GamepadButton::A); },
                           [this] { scripted.ButtonUp(Engine::GamepadButton::A); }}};
    // The recorded calls are not cleared between cases, so the expected count grows with them: 1
    // after Enter, 2 after the south button.
    std::size_t starts = 0;
    for (const Case& c : cases)
    {
        input.BeginFrame();
        c.down();
        scene.Frame(FRAME);
        input.BeginFrame();
        c.up();
        scene.Frame(FRAME);
        EXPECT_EQ(std::count(meta.calls.begin(), meta.calls.end(), "StartGame"), ++starts) << c.name;
    }
}

} // namespace
} // namespace Tarvik::UI::Testing
