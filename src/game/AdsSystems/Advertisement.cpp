#include "game/AdsSystems/Advertisement.h"

#include "game/AdsSystems/IAdsNetwork.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/Configuration/AdsType.h"

#include <spdlog/spdlog.h>

namespace Tarvik::AdsSystems
{

using AnalyticsSystems::Analytics;

void Advertisement::Init()
{
    AdvertisementService& service = Service();
    if (service.network == nullptr)
    {
        // Without a network nothing initialises, so Initialized is never raised and nothing that waits
        // for it (the attribution object) starts.
        spdlog::info("[Ads] No ad network in this build; ads are not available.");
        return;
    }
    spdlog::info("[Ads] Ad network initialised.");
    service.network->ShowBanner();
    service.Initialized.Raise();
}

void Advertisement::ShowBanner()
{
    AdvertisementService& service = Service();
    if (service.network != nullptr)
    {
        service.network->ShowBanner();
    }
}

void Advertisement::ShowInterstitial(AdsPlacement placement)
{
    AdvertisementService& service = Service();
    if (service.network != nullptr && service.network->IsInterstitialReady())
    {
        service.network->ShowInterstitial();
        Analytics::ReportAdsVideoAvailable(placement, AdsStatus::Available, AdsType::Interstitial);
        service.lastInterstitialPlacement = placement;
        return;
    }
    Analytics::ReportAdsVideoAvailable(placement, AdsStatus::NotAvailable, AdsType::Interstitial);
    service.OnInterstitial.Raise(AdsStatus::NotAvailable);
}

void Advertisement::ShowRewardedVideo(AdsPlacement placement)
{
    AdvertisementService& service = Service();
    if (service.network != nullptr && service.network->IsRewardedVideoReady())
    {
        service.network->ShowRewardedVideo();
        Analytics::ReportAdsVideoAvailable(placement, AdsStatus::Available, AdsType::Rewarded);
        service.lastRewardedAdsPlacement = placement;
        return;
    }
    Analytics::ReportAdsVideoAvailable(placement, AdsStatus::NotAvailable, AdsType::Rewarded);
    service.OnRewardedVideo.Raise(AdsStatus::NotAvailable);
}

void Advertisement::ApplicationPaused()
{
    // The watch report of a loaded interstitial comes with the network's notifications.
}

} // namespace Tarvik::AdsSystems
