#pragma once
// The advertising consent popup: links to the privacy policy and the terms of service, opened in the
// system's browser, and the accept button that records the player's consent with the ad network. Closing
// it any other way records nothing. It keeps itself above every other screen and popup. Every step is
// reported on the "gdpr_funnel". Handlers run in the pointer phase (Update).

#include "game/UI/Common/BasePopup.h"

namespace Tarvik::Configuration
{
class UIConfig;
}
namespace Tarvik::Core
{
class IMeta;
}

namespace Tarvik::UI
{

/// What the popup's template names besides the close buttons (template kind "GDPRPopup").
struct GDPRPopupLinks
{
    Common::ObjectLink<Engine::UI::Button> termsButton;   ///< opens the terms of service
    Common::ObjectLink<Engine::UI::Button> privacyButton; ///< opens the privacy policy
    Common::ObjectLink<Engine::UI::Button> acceptButton;  ///< the player consents
};

class GDPRPopup : public Common::BasePopup
{
public:
    /// A popup on the objects its template named.
    GDPRPopup(Common::PopupLinks popupLinks, GDPRPopupLinks links)
        : BasePopup(std::move(popupLinks)), links(std::move(links))
    {
    }

    /// Keeps the addresses of the two pages and the flow (both outlive the popup); reports the show.
    void Setup(const Configuration::UIConfig& config, Core::IMeta& meta);
    /// The close buttons: reports the close (after a look at a page or not), then the base step.
    void CloseButtonOnClick() override;

protected:
    /// Creation: the three buttons' handlers are registered.
    void OnCreate() override;
    /// After every frame: moves itself to the last place among its siblings, so it is drawn above them.
    void LateUpdate() override;

private:
    void OnTermsButtonClick();
    void OnPrivacyButtonClick();
    void OnAcceptButtonClick();
    void OpenPage(const std::string& address);
    void ReportClose();

    GDPRPopupLinks links;
    const Configuration::UIConfig* config = nullptr;
    Core::IMeta* meta = nullptr;
    bool pageOpened = false;
};

} // namespace Tarvik::UI
