/*
 * Passes the game's ad requests to the attached SDK and keeps their bookkeeping in the one
 * installed AdvertisementService. A show request is counted and checked for readiness, then either
 * reported, remembered and handed to the SDK, or answered at once with NotAvailable. What happens
 * afterwards comes back through AdvertisementNotifications, which calls the private load and retry
 * methods here. Attach has to run before Init, because Init only logs when there is no SDK.
 */
#include "game/AdsSystems/Advertisement.h"

#include "engine/core/Task.h"
#include "game/AdsSystems/AdvertisementNotifications.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "sdk/ads/AdSdk.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tarvik::AdsSystems
{

using AnalyticsSystems::Analytics;

void Advertisement::Attach(Sdk::Ads::AdSdk* sdk, AdsAccount account, Engine::Scheduler* scheduler)
{
    AdvertisementService& service = Service();
    if (service.sdk != nullptr)
    {
        // The SDK being replaced loses its listener first, so that it cannot go on changing the
        // service under the new account. It is called here, so it must still be alive at this
        // point.
        service.sdk->SetListener(nullptr);
    }
    service.sdk = sdk;
    service.account = std::move(account);
    service.scheduler = scheduler;
    if (!service.notifications)
    {
        // Made once and kept for later attachments: the handlers look the service up on each call
        // and hold no state tied to one SDK.
        service.notifications = std::make_unique<AdvertisementNotifications>();
    }
    if (sdk != nullptr)
    {
        sdk->SetListener(service.notifications.get());
    }
}

void Advertisement::Init()
{
    AdvertisementService& service = Service();
    if (service.sdk == nullptr)
    {
        // Without an SDK nothing initialises, so Initialized is never raised and nothing that waits for
        // it (the attribution object) starts.
        spdlog::info("[Ads] No ad network attached; ads are not available.");
        return;
    }
    service.sdk->SetSdkKey(service.account.sdkKey);
    service.sdk->Initialize();
}

Engine::Task<void> Advertisement::RetryLoad(AdsType format, double delay)
{
    co_await Engine::WaitSeconds(delay);
    // A load that succeeded meanwhile reset the counter, and this retry has nothing left to do.
    if (LoadRetryAttempt(format) >= 1)
    {
        if (format == AdsType::Rewarded)
        {
            LoadRewardedVideo();
        }
        else
        {
            LoadInterstitial();
        }
    }
}

double Advertisement::RetryDelay(std::int32_t attempt)
{
    // The exponent is held between 0 and 5: attempts 0, 1 and 2 give 1, 2 and 4 seconds, and from
    // attempt 5 on the delay stays at 32. A negative attempt counts as 0.
    return std::pow(2.0, std::min(5, std::max(0, attempt)));
}

// Any format other than Rewarded is treated as an interstitial, here and in the retry methods, so
// a banner must not be passed in.
std::int32_t Advertisement::LoadRetryAttempt(AdsType format)
{
    const AdvertisementService& service = Service();
    return format == AdsType::Rewarded ? service.rewardedLoadRetryAttempt
                                       : service.interstitialLoadRetryAttempt;
}

// Readiness is asked of the SDK, not read from the service's rewardedReady flag, which only tracks
// whether a loaded video's outcome is still to be reported.
bool Advertisement::IsRewardedVideoReady(const std::string& adUnitId)
{
    const AdvertisementService& service = Service();
    return service.sdk != nullptr && service.sdk->IsRewardedAdReady(adUnitId);
}

bool Advertisement::IsInterstitialReady(const std::string& adUnitId)
{
    const AdvertisementService& service = Service();
    return service.sdk != nullptr && service.sdk->IsInterstitialReady(adUnitId);
}

void Advertisement::LoadRewardedVideo()
{
    AdvertisementService& service = Service();
    if (service.sdk != nullptr)
    {
        service.sdk->LoadRewardedAd(service.account.rewardedAdUnitId);
    }
}

void Advertisement::LoadInterstitial()
{
    AdvertisementService& service = Service();
    if (service.sdk != nullptr)
    {
        service.sdk->LoadInterstitial(service.account.interstitialAdUnitId);
    }
}

void Advertisement::LoadBanner()
{
    AdvertisementService& service = Service();
    if (service.sdk != nullptr)
    {
        service.sdk->CreateBanner(service.account.bannerAdUnitId, Sdk::Ads::BannerPosition::BottomCenter);
    }
}

void Advertisement::StartLoadRetry(AdsType format)
{
    AdvertisementService& service = Service();
    std::int32_t& counter =
        format == AdsType::Rewarded ? service.rewardedLoadRetryAttempt : service.interstitialLoadRetryAttempt;
    // Read before the counter goes up, so the first failure waits 1 second and leaves the counter
    // at 1, the lowest value at which RetryLoad loads again. Without a scheduler the failure is
    // still counted.
    const double delay = RetryDelay(counter);
    ++counter;
    if (service.scheduler == nullptr)
    {
        spdlog::warn("[Ads] No scheduler attached; a failed load is not retried.");
        return;
    }
    // Finished retries are dropped whenever a new one is added, so the list does not grow with
    // every failure of a long session.
    std::erase_if(service.retries, [](const Engine::TaskHandle& retry) { return !retry.IsRunning(); });
    service.retries.push_back(service.scheduler->Start(RetryLoad(format, delay)));
}

void Advertisement::ShowBanner()
{
    AdvertisementService& service = Service();
    if (service.sdk != nullptr)
    {
        service.sdk->ShowBanner(service.account.bannerAdUnitId);
    }
}

void Advertisement::ShowInterstitial(AdsPlacement placement)
{
    AdvertisementService& service = Service();
    // Counted before the readiness check, so refused requests are included. A refusal adds to
    // failed below; a show that the SDK accepts but cannot display adds to it in
    // OnAdDisplayFailed.
    ++service.tally.requested;
    if (IsInterstitialReady(service.account.interstitialAdUnitId))
    {
        // Reported and remembered before the show: an SDK may put the ad on screen, and tell so, inside
        // the call, and its reports carry this placement.
        Analytics::ReportAdsVideoAvailable(placement, AdsStatus::Available, AdsType::Interstitial);
        service.lastInterstitialPlacement = placement;
        service.sdk->ShowInterstitial(service.account.interstitialAdUnitId);
        return;
    }
    ++service.tally.failed;
    Analytics::ReportAdsVideoAvailable(placement, AdsStatus::NotAvailable, AdsType::Interstitial);
    service.OnInterstitial.Raise(AdsStatus::NotAvailable);
}

void Advertisement::ShowRewardedVideo(AdsPlacement placement)
{
    AdvertisementService& service = Service();
    ++service.tally.requested;
    if (IsRewardedVideoReady(service.account.rewardedAdUnitId))
    {
        // Reported and remembered before the show, as for the interstitial.
        Analytics::ReportAdsVideoAvailable(placement, AdsStatus::Available, AdsType::Rewarded);
        // A refused request leaves this field alone, so later reports about a video already on
        // screen keep the placement it was shown for.
        service.lastRewardedAdsPlacement = placement;
        service.sdk->ShowRewardedAd(service.account.rewardedAdUnitId);
        return;
    }
    ++service.tally.failed;
    Analytics::ReportAdsVideoAvailable(placement, AdsStatus::NotAvailable, AdsType::Rewarded);
    service.OnRewardedVideo.Raise(AdsStatus::NotAvailable);
}

void Advertisement::SetGDPRAccepted()
{
    spdlog::debug("Set user consent to TRUE");
    AdvertisementService& service = Service();
    if (service.sdk != nullptr)
    {
        service.sdk->SetHasUserConsent(true);
    }
}

bool Advertisement::HasUserConsent()
{
    const AdvertisementService& service = Service();
    return service.sdk != nullptr && service.sdk->HasUserConsent();
}

// The text serves the log only; applies alone decides whether the consent popup is requested.
void Advertisement::TryShowGDPR(const char* consentDialogState, bool applies)
{
    spdlog::debug("GDPR consent dialog state = {0}", consentDialogState);
    if (applies)
    {
        Service().GpdrShowRequest.Raise();
    }
}

// Clears only the reporting flag. Whether an interstitial can be shown is asked of the SDK, so a
// pause does not block a later show.
void Advertisement::ApplicationPaused()
{
    AdvertisementService& service = Service();
    if (service.interstitialReady)
    {
        // Whichever comes first of a pause, the hidden and the clicked notification is the one watch of a
        // loaded interstitial; the others then report nothing.
        service.interstitialReady = false;
        Analytics::ReportAdsVideoWatched(service.lastInterstitialPlacement, AdsStatus::Watched,
                                         AdsType::Interstitial);
    }
}

} // namespace Tarvik::AdsSystems
