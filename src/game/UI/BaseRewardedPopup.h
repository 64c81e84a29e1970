#pragma once
// The base of a popup that offers the player something and grants it either at once or after a watched
// rewarded video: its button asks for the reward, the video sign on the button shows whether a video is
// needed, a failed or closed video lets the player try again, and the action given to Setup runs once the
// popup is gone, however it was closed. Handlers run in the pointer phase (Update) and in the ad
// network's notifications.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/AdsStatus.h"
#include "game/Model/GamePlace.h"
#include "game/UI/Common/BasePopup.h"

#include <functional>

namespace Engine
{
class SceneObject;
}
namespace Tarvik::Core
{
class IMeta;
}

namespace Tarvik::UI
{

/// What every rewarded popup's template names besides the close buttons.
struct RewardedPopupLinks
{
    Common::ObjectLink<Engine::UI::Button> getRewardedButton; ///< asks for the reward
    Engine::Ref<Engine::SceneObject> adVideoIcon;             ///< the video sign on the button
};

class BaseRewardedPopup : public Common::BasePopup
{
public:
    /// Keeps the flow, the place of the game the reward is given at and the action run once the popup is
    /// gone (may be empty); shows the video sign when a video is needed and starts listening for videos.
    void Setup(Core::IMeta& meta, Model::GamePlace place, std::function<void()> onCloseAction);

    /// Whether a video must be watched for the reward.
    virtual bool IsShowAd() const = 0;
    /// Where the video is shown, for the reports.
    virtual AdsSystems::AdsPlacement AdsPlacement() const = 0;

protected:
    /// A popup on the objects its template named.
    BaseRewardedPopup(Common::PopupLinks popupLinks, RewardedPopupLinks links)
        : BasePopup(std::move(popupLinks)), rewardedLinks(std::move(links))
    {
    }
    /// Creation: the button asks for the reward while the popup is enabled.
    void OnCreate() override;
    /// Destruction: stops listening, then runs the close action.
    void OnDestroy() override;

    /// Grants the reward.
    virtual void GetRewarded() = 0;

    /// The flow given to Setup, or null before it.
    Core::IMeta* Meta() const { return meta; }
    /// The place of the game given to Setup.
    Model::GamePlace GamePlace() const { return gamePlace; }

private:
    void GetTryRewarded();
    void AdvertisementOnOnRewardedVideo(AdsSystems::AdsStatus status);
    void OnEndAd();
    void SetButtonInteractable(bool value);

    RewardedPopupLinks rewardedLinks;
    std::function<void()> onCloseAction;
    Model::GamePlace gamePlace = Model::GamePlace::Menu;
    Core::IMeta* meta = nullptr;
    Engine::Subscription<AdsSystems::AdsStatus> rewardedVideoSubscription;
};

} // namespace Tarvik::UI
