/*
 * Connects the consent popup's buttons to their actions and reports each step to analytics. Both
 * page buttons go through OpenPage, which sets a flag that ReportClose later reads to choose
 * between two closing steps. The accept path records the consent and then closes, while the close
 * buttons report and hand over to the base class. Keeping the popup on top is separate work, done
 * in LateUpdate.
 */
#include "game/UI/GDPRPopup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/Configuration/UIConfig.h"
#include "game/Core/SoundManager.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

using AnalyticsSystems::Analytics;
using AnalyticsSystems::GDPRFunnelStep;

namespace
{

void PlayClick()
{
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
}

// The consent is asked when the ad network starts, which is at start-up, before the first match.
constexpr Model::GamePlace CONSENT_PLACE = Model::GamePlace::Menu;

} // namespace

void GDPRPopup::OnCreate()
{
    if (Engine::UI::Button* button = links.termsButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { OnTermsButtonClick(); });
    }
    if (Engine::UI::Button* button = links.privacyButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { OnPrivacyButtonClick(); });
    }
    if (Engine::UI::Button* button = links.acceptButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { OnAcceptButtonClick(); });
    }
}

void GDPRPopup::Setup(const Configuration::UIConfig& uiConfig, Core::IMeta& flow)
{
    config = &uiConfig;
    meta = &flow;
    Analytics::ReportGDPRFunnel(GDPRFunnelStep::GDPRPopupShow, CONSENT_PLACE);
}

void GDPRPopup::LateUpdate()
{
    Engine::Transform& transform = GetTransform();
    Engine::Transform* parent = transform.Parent();
    // The order is changed only when something sits after the popup: among 4 children, index 3 is
    // already last and nothing is moved. Without a parent there are no siblings to compare with.
    if (parent != nullptr && transform.GetSiblingIndex() != parent->ChildCount() - 1)
    {
        transform.SetAsLastSibling();
    }
}

void GDPRPopup::OnTermsButtonClick()
{
    PlayClick();
    // Before Setup there is no configuration to take the address from, so the button only clicks.
    if (config != nullptr)
    {
        OpenPage(config->TermsOfServiceLink());
    }
}

void GDPRPopup::OnPrivacyButtonClick()
{
    PlayClick();
    if (config != nullptr)
    {
        OpenPage(config->PrivacyPolicyLink());
    }
}

void GDPRPopup::OpenPage(const std::string& address)
{
    // Set before the opener is looked up, so the closing report counts the player's click even
    // when no page could be opened.
    pageOpened = true;
    Analytics::ReportGDPRFunnel(GDPRFunnelStep::GDPRPopupPolicyClick, CONSENT_PLACE);
    auto* opener = GetScene().GetService<Engine::UrlOpener>();
    if (opener == nullptr)
    {
        spdlog::warn("[Consent] No link opener in this run; the page stays closed.");
        return;
    }
    opener->Open(address);
}

void GDPRPopup::OnAcceptButtonClick()
{
    // The popup is closed below through ClosePopup rather than CloseButtonOnClick, which would
    // report the close a second time.
    AdsSystems::Advertisement::SetGDPRAccepted();
    ReportClose();
    ClosePopup();
    PlayClick();
}

void GDPRPopup::CloseButtonOnClick()
{
    ReportClose();
    BasePopup::CloseButtonOnClick();
}

void GDPRPopup::ReportClose()
{
    Analytics::ReportGDPRFunnel(pageOpened ? GDPRFunnelStep::GDPRPopupCloseAfterPolicy
                                           : GDPRFunnelStep::GDPRPopupClose,
                                CONSENT_PLACE);
}

} // namespace Tarvik::UI
