/*
 * Connects the sound toggle to the sound settings and the link button to the system's browser. The
 * button's handler is registered once at creation, while the toggle is followed only from Setup
 * until the popup is disabled. Setup therefore has to run again after each disable, or switching
 * the toggle no longer reaches the settings.
 */
#include "game/UI/SettingsPopup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/Configuration/UIConfig.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSettings.h"
#include "game/Model/Player.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

void SettingsPopup::OnCreate()
{
    if (Engine::UI::Toggle* toggle = links.soundToggle.Get())
    {
        toggle->SetCheckGraphic(links.soundToggleCheck.Get());
    }
    if (Engine::UI::Button* button = links.termsAndPrivacyButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { OnTermsAndPrivacyButtonClick(); });
    }
}

void SettingsPopup::OnDisable()
{
    BasePopup::OnDisable();
    toggleSubscription.Reset();
}

// The profile stores mute while the toggle shows sound, hence the negation at the end: MuteSound
// true gives a toggle that is off. The arguments are kept as plain pointers for the handlers.
void SettingsPopup::Setup(Core::IMeta& flow, const Configuration::UIConfig& uiConfig,
                          Core::SoundSettings& sound)
{
    meta = &flow;
    config = &uiConfig;
    soundSettings = &sound;
    Engine::UI::Toggle& toggle =
        links.soundToggle.Require("Popup '" + GetSceneObject().Name() + "'", "soundToggle", "Toggle");
    toggleSubscription =
        Engine::Subscription<bool>(toggle.ValueChanged, [this](bool isOn) { OnSoundToggleChange(isOn); });
    // Set after attaching: when the saved switch differs from the template's state the handler applies
    // it once more, which also plays the click.
    toggle.SetIsOn(!meta->Player().MuteSound);
}

// The setting is switched before the click is requested, so the click is asked for under the new
// state. Without a sound manager the switch still takes effect.
void SettingsPopup::OnSoundToggleChange(bool isOn)
{
    if (soundSettings != nullptr)
    {
        if (isOn)
        {
            soundSettings->On();
        }
        else
        {
            soundSettings->Off();
        }
    }
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
}

void SettingsPopup::OnTermsAndPrivacyButtonClick()
{
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    auto* opener = GetScene().GetService<Engine::UrlOpener>();
    // config is null until Setup has run, so a click before that ends here too.
    if (opener == nullptr || config == nullptr)
    {
        spdlog::warn("[Settings] No link opener in this run; the terms and privacy page stays closed.");
        return;
    }
    opener->Open(config->TermsAndPrivacyLink());
}

} // namespace Tarvik::UI
