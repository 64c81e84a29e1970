/*
 * Runs a panel that counts wins towards a reward car and lets the player claim it. Setup stores
 * the config and the unlock callback, shows the car and puts the panel in its waiting state.
 * Progress then moves the bar and the count, and SetActiveRewardButton switches the claim button.
 * A press on that button opens CarEventSuccessPopup with the stored config and callback, so Setup
 * has to run before a press can open it.
 */
#include "game/UI/Views/CarEventView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Configuration/CarsConfig.h"
#include "game/Core/SoundManager.h"
#include "game/UI/CarEventSuccessPopup.h"
#include "game/UI/Common/BounceButtonClickAnimation.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/Views/ProductPresenterView.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI::Views
{

void CarEventView::Awake()
{
    if (Engine::UI::Button* button = links.getRewardedCarButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { ShowSuccessPopup(); });
    }
}

void CarEventView::Setup(const Configuration::CarsConfig& config,
                         std::function<void(const std::string&)> onUnlock)
{
    // Only the address is kept, so the config must stay alive for as long as this view uses it.
    carEventConfig = &config;
    onUnlockNewCar = std::move(onUnlock);
    if (ProductPresenterView* presenter = links.rewardCarPresenter.Get())
    {
        presenter->Setup(config.RewardedCar(), nullptr);
    }
    SetActiveRewardButton(false);
    // Also puts the count back in place of textGetIt, which SetActiveRewardButton(false) leaves
    // standing.
    Progress(0);
}

void CarEventView::Progress(std::int32_t winCount)
{
    // Before Setup the target counts as 0, which gives a full bar instead of a division by zero.
    // With 5 needed, 2 wins fill 0.4 of the bar; 7 wins stay at 1 while the text reads 7/5.
    const std::int32_t needed = carEventConfig ? carEventConfig->EventWinsCount() : 0;
    if (Engine::UI::Image* bar = links.fillingViewImage.Get())
    {
        bar->SetFillAmount(
            needed > 0 ? std::clamp(static_cast<float>(winCount) / static_cast<float>(needed), 0.0f, 1.0f)
                       : 1.0f);
    }
    if (Engine::UI::Text* text = links.filledAmountText.Get())
    {
        text->SetContent(std::to_string(winCount) + "/" + std::to_string(needed));
    }
}

void CarEventView::SetActiveRewardButton(bool isActive)
{
    if (Common::BounceButtonClickAnimation* bounce = links.getRewardedCarButtonBounce.Get())
    {
        bounce->SetEnabled(isActive);
    }
    if (Engine::UI::Button* button = links.getRewardedCarButton.Get())
    {
        button->SetInteractable(isActive);
        // A button that cannot be pressed yet must not look like one that can.
        if (auto* face = button->GetSceneObject().GetComponent<Engine::UI::Image>())
        {
            // The first call saves the template's colour before it is overwritten; later calls
            // keep that saved value, because the face may hold the waiting colour by then.
            claimColor = claimColor.value_or(face->Color());
            face->SetColor(isActive ? *claimColor : links.waitingClaimColor);
        }
    }
    // Progress writes to the same text, so a call to it after this one brings the count back.
    if (isActive)
    {
        if (Engine::UI::Text* text = links.filledAmountText.Get())
        {
            text->SetContent(links.textGetIt);
        }
    }
}

void CarEventView::SetActiveRoot(bool isActive)
{
    Common::SetLinkedActive(links.root.Get(), isActive);
}

void CarEventView::ShowSuccessPopup()
{
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    auto* controller = Common::ScreenController::Instance();
    if (controller == nullptr || carEventConfig == nullptr)
    {
        spdlog::error("[Menu] The car event's reward popup needs the screen controller and a set-up panel.");
        return;
    }
    controller->ShowPopup<CarEventSuccessPopup>().Setup(*carEventConfig, onUnlockNewCar,
                                                        [this](bool isActive) { SetActiveRoot(isActive); });
}

} // namespace Tarvik::UI::Views
