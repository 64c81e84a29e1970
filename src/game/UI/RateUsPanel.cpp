/*
 * Runs the rating prompt as a small state machine held in the rate button's single subscription.
 * At creation the button only reveals the hint to pick stars; picking a star rebinds it to a plain
 * rating or to one that also opens the store page. Both ratings share one path that marks the
 * prompt completed, saves, closes and reports, while the close buttons take a separate path that
 * records a decline. Setup has to run first for either outcome to reach the player's profile.
 */
#include "game/UI/RateUsPanel.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/Configuration/UIConfig.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/Model/TimeStamp.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

using AnalyticsSystems::Analytics;
using AnalyticsSystems::RateUsShowReason;

namespace
{

void PlayClick()
{
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
}

} // namespace

void RateUsPanel::OnCreate()
{
    PaintRateButton(false);
    BindRateButton(&RateUsPanel::RateButtonDisabledOnClick);
    Common::SetLinkedActive(links.selectStarsTextObject.Get(), false);
    for (std::size_t i = 0; i < links.starsButtons.size(); ++i)
    {
        if (Engine::UI::Button* star = links.starsButtons[i].Get())
        {
            // Captured by value, so each star's handler keeps its own position after the loop has
            // moved on.
            const auto index = static_cast<std::int32_t>(i);
            AddOnEnableSubscription(*star, [this, index] { StarButtonOnClick(index); });
        }
    }
}

void RateUsPanel::OnEnable()
{
    BasePopup::OnEnable();
    currentRate = 0;
}

void RateUsPanel::Setup(Core::IMeta& flow, const Configuration::UIConfig& config)
{
    // Only the addresses are kept, so both the flow and the configuration must outlive the panel's
    // use of them.
    meta = &flow;
    // The design keeps the store page with the game's configuration, so the panel reads it from there.
    uiConfig = &config;
}

void RateUsPanel::BindRateButton(void (RateUsPanel::*handler)())
{
    // The old handler goes first, so one press never runs both the hint and a rating. Without a
    // rate button, nothing is bound.
    rateButtonSubscription.Reset();
    if (Engine::UI::Button* button = links.rateButton.Get())
    {
        rateButtonSubscription =
            Engine::Subscription<>(button->Click, [this, handler] { (this->*handler)(); });
    }
}

// Changes colours only. The button still takes presses in its unusable look, and it must, because
// such a press is what brings up the hint.
void RateUsPanel::PaintRateButton(bool usable)
{
    if (Engine::UI::Button* button = links.rateButton.Get())
    {
        if (auto* image = button->GetSceneObject().GetComponent<Engine::UI::Image>())
        {
            image->SetColor(usable ? looks.rateButtonBaseColor : looks.rateButtonDisabledColor);
        }
    }
    if (Engine::UI::Text* text = links.rateButtonBaseText.Get())
    {
        text->SetColor(usable ? looks.rateButtonBaseTexColor : looks.rateButtonDisabledTextColor);
    }
}

void RateUsPanel::RateButtonDisabledOnClick()
{
    Common::SetLinkedActive(links.selectStarsTextObject.Get(), true);
}

void RateUsPanel::StarButtonOnClick(std::int32_t nm)
{
    // Positions count from 0 and ratings from 1. With five stars, a click on the fourth gives nm 3
    // and a rating of 4, turns positions 0 to 3 gold and leaves position 4 plain; since 3 is not
    // the last position, the store page is not involved. A later click on a lower star repaints
    // them all, so the rating can go down again.
    currentRate = nm + 1;
    for (std::size_t i = 0; i < links.starsButtons.size(); ++i)
    {
        Engine::UI::Button* star = links.starsButtons[i].Get();
        auto* image = star ? star->GetSceneObject().GetComponent<Engine::UI::Image>() : nullptr;
        if (image != nullptr)
        {
            image->SetSprite(static_cast<std::int32_t>(i) <= nm ? looks.goldStar : looks.baseStar);
        }
    }
    PaintRateButton(true);
    Common::SetLinkedActive(links.selectStarsTextObject.Get(), false);
    const bool topRating = nm == static_cast<std::int32_t>(links.starsButtons.size()) - 1;
    BindRateButton(topRating ? &RateUsPanel::RateButtonAndGoToMarket : &RateUsPanel::RateButtonOnClick);
    PlayClick();
}

void RateUsPanel::RateButtonClick()
{
    if (meta != nullptr)
    {
        meta->Player().IsRateUsCompleted = true;
        meta->Player().Save();
    }
    // Unbound so that a further press cannot save and report the same rating twice.
    rateButtonSubscription.Reset();
    // The base version is called by name because this class's override would count a decline for a
    // player who has just rated.
    BasePopup::CloseButtonOnClick();
    PlayClick();
    Analytics::ReportRateUs(RateUsShowReason::WinGameAfterSomeTime, currentRate);
}

void RateUsPanel::RateButtonOnClick()
{
    RateButtonClick();
}

void RateUsPanel::RateButtonAndGoToMarket()
{
    // The rating is saved and reported before the link is looked up, so a run without a store page
    // still keeps it.
    RateButtonClick();
    auto* opener = GetScene().GetService<Engine::UrlOpener>();
    if (opener == nullptr || uiConfig == nullptr || uiConfig->StorePageLink().empty())
    {
        spdlog::warn("[RateUs] No store page or link opener in this run; the store page stays closed.");
        return;
    }
    opener->Open(uiConfig->StorePageLink());
}

void RateUsPanel::CloseButtonOnClick()
{
    BasePopup::CloseButtonOnClick();
    rateButtonSubscription.Reset();
    if (meta != nullptr)
    {
        Model::Player& player = meta->Player();
        ++player.DeclineRateUsCounter;
        player.LastDeclineRateUsTime = Model::TimeStamp::ToText(Model::TimeStamp::Now());
        player.Save();
    }
    // Reported as 0 even if stars were picked before closing; a real rating is at least 1, so the
    // two stay distinct.
    Analytics::ReportRateUs(RateUsShowReason::WinGameAfterSomeTime, 0);
}

} // namespace Tarvik::UI
