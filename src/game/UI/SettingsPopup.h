#pragma once
// The settings popup of the menu: the sound switch, kept in the profile, and the link to the terms and the
// privacy policy, opened in the system's browser. Closed by its close buttons (and, like every popup, by
// Escape or a gamepad's east button).

#include "engine/core/Event.h"
#include "game/UI/Common/BasePopup.h"

namespace Engine::UI
{
class Graphic;
class Toggle;
} // namespace Engine::UI
namespace Tarvik::Configuration
{
class UIConfig;
}
namespace Tarvik::Core
{
class IMeta;
class SoundSettings;
} // namespace Tarvik::Core

namespace Tarvik::UI
{

/// What the popup's template names besides the close buttons (template kind "SettingsPopup").
struct SettingsPopupLinks
{
    Common::ObjectLink<Engine::UI::Toggle> soundToggle;           ///< on = sound plays
    Common::ObjectLink<Engine::UI::Graphic> soundToggleCheck;     ///< shown while the toggle is on
    Common::ObjectLink<Engine::UI::Button> termsAndPrivacyButton; ///< opens the terms and privacy page
};

class SettingsPopup : public Common::BasePopup
{
public:
    /// A popup on the objects its template named.
    SettingsPopup(Common::PopupLinks popupLinks, SettingsPopupLinks links)
        : BasePopup(std::move(popupLinks)), links(std::move(links))
    {
    }

    /// Fills the popup: the toggle shows whether sound is on, and switching it goes to soundSettings. Every
    /// argument outlives the popup.
    void Setup(Core::IMeta& meta, const Configuration::UIConfig& config, Core::SoundSettings& soundSettings);

protected:
    /// Creation: the check mark joins the toggle; the link button's handler is registered.
    void OnCreate() override;
    /// The base disable step, then the toggle is no longer followed.
    void OnDisable() override;

private:
    void OnSoundToggleChange(bool isOn);
    void OnTermsAndPrivacyButtonClick();

    SettingsPopupLinks links;
    Core::IMeta* meta = nullptr;
    const Configuration::UIConfig* config = nullptr;
    Core::SoundSettings* soundSettings = nullptr;
    Engine::Subscription<bool> toggleSubscription;
};

} // namespace Tarvik::UI
