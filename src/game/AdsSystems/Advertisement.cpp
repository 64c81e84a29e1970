#include "game/AdsSystems/Advertisement.h"

#include "game/AdsSystems/AdsType.h"
#include "game/AdsSystems/IAdsNetwork.h"
#include "game/AnalyticsSystems/Analytics.h"

#include <spdlog/spdlog.h>

namespace Tarvik::AdsSystems
{

using AnalyticsSystems::Analytics;

void Advertisement::Init()
{
    if (network == nullptr)
    {
        // Without a network nothing initialises, so Initialized is never raised and nothing that waits
        // for it (the attribution object) starts.
        spdlog::info("[Ads] No ad network in this build; ads are not available.");
        return;
    }
    spdlog::info("[Ads] Ad network initialised.");
    network->ShowBanner();
    Initialized.Raise();
}

void Advertisement::ShowBanner()
{
    if (network != nullptr)
    {
        network->ShowBanner();
    }
}

void Advertisement::ShowInterstitial(AdsPlacement placement)
{
    if (network != nullptr && network->IsInterstitialReady())
    {
        network->ShowInterstitial();
        Analytics::ReportAdsVideoAvailable(placement, AdsStatus::Available, AdsType::Interstitial);
        lastInterstitialPlacement = placement;
        return;
    }
    Analytics::ReportAdsVideoAvailable(placement, AdsStatus::NotAvailable, AdsType::Interstitial);
    OnInterstitial.Raise(AdsStatus::NotAvailable);
}

void Advertisement::ShowRewardedVideo(AdsPlacement placement)
{
    if (network != nullptr && network->IsRewardedVideoReady())
    {
        network->ShowRewardedVideo();
        Analytics::ReportAdsVideoAvailable(placement, AdsStatus::Available, AdsType::Rewarded);
        lastRewardedAdsPlacement = placement;
        return;
    }
    Analytics::ReportAdsVideoAvailable(placement, AdsStatus::NotAvailable, AdsType::Rewarded);
    OnRewardedVideo.Raise(AdsStatus::NotAvailable);
}

void Advertisement::ApplicationPaused()
{
    // The watch report of a loaded interstitial comes with the network's notifications.
}

} // namespace Tarvik::AdsSystems
