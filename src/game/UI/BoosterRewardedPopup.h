#pragma once
// The booster offer: a booster for the next match (gloves or rockets), free or for a rewarded video,
// handed to the player's car through the flow. Shown by the popup manager before a match (always free)
// and by the menu's booster buttons (a video once that booster was received before).

#include "game/Configuration/RewardPickUpData.h"
#include "game/UI/BaseRewardedPopup.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Tarvik::UI
{

/// What the popup's template names besides the rewarded popup's objects (template kind
/// "BoosterRewardedPopup").
struct BoosterRewardedPopupLinks
{
    Common::ObjectLink<Engine::UI::Text> header;        ///< the offer's title
    Common::ObjectLink<Engine::UI::Text> description;   ///< what the booster does
    Common::ObjectLink<Engine::UI::Image> boosterImage; ///< the booster's picture
};

class BoosterRewardedPopup : public BaseRewardedPopup
{
public:
    /// A popup on the objects its template named.
    BoosterRewardedPopup(Common::PopupLinks popupLinks, RewardedPopupLinks rewardedLinks,
                         BoosterRewardedPopupLinks links)
        : BaseRewardedPopup(std::move(popupLinks), std::move(rewardedLinks)), links(std::move(links))
    {
    }

    /// Called first, right after the popup was shown: what is offered, and whether it costs a video.
    void Init(bool isShowAdd, const Configuration::RewardPickUpData& data);

    bool IsShowAd() const override { return isShowAdd; }
    AdsSystems::AdsPlacement AdsPlacement() const override { return adsPlacement; }
    /// The booster offered.
    const Configuration::RewardPickUpData& PickUpData() const { return pickUpData; }

protected:
    /// Gives the booster through the flow.
    void GetRewarded() override;

private:
    BoosterRewardedPopupLinks links;
    bool isShowAdd = false;
    AdsSystems::AdsPlacement adsPlacement = AdsSystems::AdsPlacement::GlovesRewardedVideo;
    Configuration::RewardPickUpData pickUpData;
};

} // namespace Tarvik::UI
