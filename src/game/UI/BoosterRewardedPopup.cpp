/*
 * Copies an offer into the popup's texts and picture, and hands that same offer to the flow when
 * the base class finds the reward due. Init has to precede Setup, which reads IsShowAd for the
 * video sign and would otherwise see the default false.
 */
#include "game/UI/BoosterRewardedPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/IMeta.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

void BoosterRewardedPopup::Init(bool showAdd, const Configuration::RewardPickUpData& data)
{
    isShowAdd = showAdd;
    pickUpData = data;
    adsPlacement = data.AdsPlacement();
    if (Engine::UI::Text* text = links.header.Get())
    {
        text->SetContent(data.RewardPopUpHeader());
    }
    if (Engine::UI::Text* text = links.description.Get())
    {
        text->SetContent(data.RewardPopUpDescription());
    }
    if (Engine::UI::Image* image = links.boosterImage.Get())
    {
        image->SetSprite(data.RewardPopUpSprite());
    }
}

void BoosterRewardedPopup::GetRewarded()
{
    // Meta() is null until Setup has run; the base class closes the popup in either case.
    if (Core::IMeta* flow = Meta())
    {
        flow->GivePlayerSomeBooster(pickUpData, GamePlace());
        return;
    }
    spdlog::error("[Popups] The booster offer was not set up; '{}' is not given.", pickUpData.PickUp());
}

} // namespace Tarvik::UI
