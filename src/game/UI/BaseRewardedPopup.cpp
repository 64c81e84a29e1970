/*
 * A tap on the reward button ends in one of two ways: with no video needed, the reward is granted
 * and the popup closed within the same call; otherwise the tap only requests the video, and the
 * grant waits for a Watched status. The button is locked at the tap and unlocked by a status that
 * brings no reward. Setup comes before the first tap, since it stores the flow and starts the
 * listening.
 */
#include "game/UI/BaseRewardedPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Core/SoundManager.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Tarvik::UI
{

using AdsSystems::AdsStatus;
using AdsSystems::Advertisement;

void BaseRewardedPopup::OnCreate()
{
    if (Engine::UI::Button* button = rewardedLinks.getRewardedButton.Get())
    {
        AddOnEnableSubscription(*button, [this] { GetTryRewarded(); });
    }
}

void BaseRewardedPopup::Setup(Core::IMeta& flow, Model::GamePlace place, std::function<void()> onClose)
{
    meta = &flow;
    gamePlace = place;
    onCloseAction = std::move(onClose);
    // IsShowAd is already asked here, so a subclass must know its answer before Setup is called.
    Common::SetLinkedActive(rewardedLinks.adVideoIcon.Get(), IsShowAd());
    rewardedVideoSubscription = Engine::Subscription<AdsStatus>(
        Advertisement::OnRewardedVideo, [this](AdsStatus status) { AdvertisementOnOnRewardedVideo(status); });
}

void BaseRewardedPopup::GetTryRewarded()
{
    // Locked first, so that a second tap cannot request another video or another grant while this
    // one is pending.
    SetButtonInteractable(false);
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayClick();
    }
    if (IsShowAd())
    {
        Advertisement::ShowRewardedVideo(AdsPlacement());
        return;
    }
    GetRewarded();
    ClosePopup();
}

void BaseRewardedPopup::AdvertisementOnOnRewardedVideo(AdsStatus status)
{
    switch (status)
    {
    case AdsStatus::Available:
    case AdsStatus::Started:
    case AdsStatus::Clicked:
        return;
    // The reward is granted before the popup closes. Listening ends here and not just in
    // OnDestroy, because the popup lives on through its close animation and a further Watched
    // would grant again.
    case AdsStatus::Watched:
        GetRewarded();
        ClosePopup();
        OnEndAd();
        return;
    case AdsStatus::NotAvailable:
    case AdsStatus::FailedToStart:
    case AdsStatus::Canceled:
        // No reward: the popup stays and goes on listening, so a new tap is handled like the first.
        SetButtonInteractable(true);
        return;
    }
    throw std::out_of_range("status: the value " + std::to_string(static_cast<int>(status)) +
                            " is out of range.");
}

// Runs after a watched video and once more from OnDestroy, so the subscription may already be
// reset.
void BaseRewardedPopup::OnEndAd()
{
    rewardedVideoSubscription.Reset();
}

void BaseRewardedPopup::OnDestroy()
{
    OnEndAd();
    if (onCloseAction)
    {
        // Moved out first: the action may start a match that shows this popup's class again.
        std::function<void()> action = std::move(onCloseAction);
        onCloseAction = nullptr;
        action();
    }
}

void BaseRewardedPopup::SetButtonInteractable(bool value)
{
    if (Engine::UI::Button* button = rewardedLinks.getRewardedButton.Get())
    {
        button->SetInteractable(value);
    }
}

} // namespace Tarvik::UI
