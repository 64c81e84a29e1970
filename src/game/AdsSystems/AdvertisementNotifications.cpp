/*
 * Turns the ad SDK's callbacks into changes of the shared AdvertisementService, analytics reports,
 * tally counts and the events the game listens to. Loading a full-screen ad raises its ready flag,
 * and the step that settles the outcome (a reward, a close, or a tap on an interstitial) lowers
 * it, so that later steps do not settle it again. New loads are requested after initialisation, a
 * reward, a close or a failed display, while a failed load of a full-screen ad goes through the
 * delayed retry. The handlers keep no state of their own.
 */
#include "game/AdsSystems/AdvertisementNotifications.h"

#include "game/AdsSystems/Advertisement.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/AnalyticsSystems/FirebaseWrapper.h"

#include <spdlog/spdlog.h>

namespace Tarvik::AdsSystems
{

using AnalyticsSystems::Analytics;
using Sdk::Ads::AdFormat;

void AdvertisementNotifications::OnSdkInitialized(const Sdk::Ads::SdkConfiguration& configuration)
{
    spdlog::debug("[Ads] The ad SDK has initialised.");
    AdvertisementService& service = Advertisement::Service();
    // Kept for OnAdRevenuePaid, which sends it with each purchase report.
    service.countryCode = configuration.countryCode;
    Advertisement::TryShowGDPR(Sdk::Ads::ToString(configuration.consentDialogState),
                               configuration.consentDialogState == Sdk::Ads::ConsentDialogState::Applies);
    Advertisement::LoadBanner();
    Advertisement::LoadInterstitial();
    Advertisement::LoadRewardedVideo();
    // The banner comes up at start only where it is allowed: a new player sees none before the matches
    // the flow waits for.
    if (service.canShowBanner)
    {
        // This only asks for the banner, whose load was requested just above. BannerShown is not
        // raised here but in OnAdLoaded, once a banner has really loaded.
        Advertisement::ShowBanner();
    }
    // Raised last, so that subscribers start with the consent request and the first loads already
    // made.
    service.Initialized.Raise();
}

void AdvertisementNotifications::OnAdLoaded(AdFormat format, const std::string& /*adUnitId*/,
                                            const Sdk::Ads::AdInfo& /*info*/)
{
    AdvertisementService& service = Advertisement::Service();
    service.firstAdLoaded = true;
    switch (format)
    {
    case AdFormat::Rewarded:
        // Set before the event, so that a handler asking RewardedReady() already sees the new
        // video.
        service.rewardedReady = true;
        service.OnRewardedVideo.Raise(AdsStatus::Available);
        // Back at 0, a retry still waiting in RetryLoad finds nothing to do, and the next failure
        // starts again from a 1 second delay.
        service.rewardedLoadRetryAttempt = 0;
        break;
    case AdFormat::Interstitial:
        service.interstitialReady = true;
        service.OnInterstitial.Raise(AdsStatus::Available);
        service.interstitialLoadRetryAttempt = 0;
        break;
    case AdFormat::Banner:
        service.BannerLoaded.Raise();
        // Read at every banner load, so a change made by the application flow takes effect with
        // the next one.
        if (service.canShowBanner)
        {
            Advertisement::ShowBanner();
            service.BannerShown.Raise();
        }
        break;
    }
}

void AdvertisementNotifications::OnAdLoadFailed(AdFormat format, const std::string& /*adUnitId*/,
                                                const Sdk::Ads::AdError& /*error*/)
{
    // The banner's network retries on its own; the full-screen formats wait the growing delay.
    if (format == AdFormat::Rewarded)
    {
        Advertisement::StartLoadRetry(AdsType::Rewarded);
    }
    else if (format == AdFormat::Interstitial)
    {
        Advertisement::StartLoadRetry(AdsType::Interstitial);
    }
}

void AdvertisementNotifications::OnAdDisplayed(AdFormat format, const std::string& /*adUnitId*/,
                                               const Sdk::Ads::AdInfo& /*info*/)
{
    AdvertisementService& service = Advertisement::Service();
    if (format == AdFormat::Rewarded)
    {
        ++service.tally.shown;
        // The video now on screen has paid nothing yet. OnRewardReceived sets this mark and
        // OnAdHidden reads it to tell a close after the reward from a cancel.
        service.rewardedOnScreenPaid = false;
        Analytics::ReportAdsVideoStarted(service.lastRewardedAdsPlacement, AdsStatus::Started,
                                         AdsType::Rewarded);
        service.OnRewardedVideo.Raise(AdsStatus::Started);
    }
    else if (format == AdFormat::Interstitial)
    {
        ++service.tally.shown;
        Analytics::ReportAdsVideoStarted(service.lastInterstitialPlacement, AdsStatus::Started,
                                         AdsType::Interstitial);
        service.OnInterstitial.Raise(AdsStatus::Started);
    }
}

// The request had passed the readiness check and was reported as Available, so the failure is
// reported in place of the start and counts as failed, never as shown. The replacement is loaded
// at once: the growing delay and its counter belong to failed loads only.
void AdvertisementNotifications::OnAdDisplayFailed(AdFormat format, const std::string& /*adUnitId*/,
                                                   const Sdk::Ads::AdError& /*error*/,
                                                   const Sdk::Ads::AdInfo& /*info*/)
{
    AdvertisementService& service = Advertisement::Service();
    if (format == AdFormat::Rewarded)
    {
        ++service.tally.failed;
        Analytics::ReportAdsVideoStarted(service.lastRewardedAdsPlacement, AdsStatus::FailedToStart,
                                         AdsType::Rewarded);
        Advertisement::LoadRewardedVideo();
        service.OnRewardedVideo.Raise(AdsStatus::FailedToStart);
    }
    else if (format == AdFormat::Interstitial)
    {
        ++service.tally.failed;
        Analytics::ReportAdsVideoStarted(service.lastInterstitialPlacement, AdsStatus::FailedToStart,
                                         AdsType::Interstitial);
        Advertisement::LoadInterstitial();
        service.OnInterstitial.Raise(AdsStatus::FailedToStart);
    }
}

void AdvertisementNotifications::OnAdClicked(AdFormat format, const std::string& /*adUnitId*/,
                                             const Sdk::Ads::AdInfo& /*info*/)
{
    AdvertisementService& service = Advertisement::Service();
    if (format == AdFormat::Rewarded)
    {
        // The tap is only remembered and the ready flag stays up, because a tapped video can still
        // pay its reward or be closed early.
        service.rewardedClicked = true;
        Analytics::ReportAdsVideoWatched(service.lastRewardedAdsPlacement, AdsStatus::Clicked,
                                         AdsType::Rewarded);
        service.OnRewardedVideo.Raise(AdsStatus::Clicked);
    }
    else if (format == AdFormat::Interstitial)
    {
        // A tap ends the interstitial's outcome as a watch; the ad stays on screen until it is closed.
        if (service.interstitialReady)
        {
            service.interstitialReady = false;
            Analytics::ReportAdsVideoWatched(service.lastInterstitialPlacement, AdsStatus::Watched,
                                             AdsType::Interstitial);
        }
        // Raised for every tap, while the watch above is reported at most once for a loaded
        // interstitial.
        service.OnInterstitial.Raise(AdsStatus::Clicked);
    }
}

void AdvertisementNotifications::OnAdHidden(AdFormat format, const std::string& /*adUnitId*/,
                                            const Sdk::Ads::AdInfo& /*info*/)
{
    AdvertisementService& service = Advertisement::Service();
    if (format == AdFormat::Rewarded)
    {
        // The reload after a reward may have loaded the next video while this one was still on screen;
        // a paid video's close is no cancel.
        if (service.rewardedReady && !service.rewardedOnScreenPaid)
        {
            // Closed before its reward: the video was cancelled.
            service.rewardedReady = false;
            service.rewardedClicked = false;
            ++service.tally.cancelled;
            Analytics::ReportAdsVideoWatched(service.lastRewardedAdsPlacement, AdsStatus::Canceled,
                                             AdsType::Rewarded);
        }
        service.rewardedOnScreenPaid = false;
        // Raised on every close, after a paid reward too, so listeners must read it as "closed"
        // and go by Watched for the reward. Only the tally and analytics above separate a real
        // cancel.
        service.OnRewardedVideo.Raise(AdsStatus::Canceled);
        Advertisement::LoadRewardedVideo();
    }
    else if (format == AdFormat::Interstitial)
    {
        // Already false when a tap or an application pause has reported the watch; then only the
        // event and the next load remain.
        if (service.interstitialReady)
        {
            service.interstitialReady = false;
            Analytics::ReportAdsVideoWatched(service.lastInterstitialPlacement, AdsStatus::Watched,
                                             AdsType::Interstitial);
        }
        // The event goes out before the load, so the game hears of the close before the next ad's
        // Available, even if the SDK answers inside the load call. Closing an interstitial adds
        // nothing to the cancelled count.
        service.OnInterstitial.Raise(AdsStatus::Canceled);
        Advertisement::LoadInterstitial();
    }
}

void AdvertisementNotifications::OnRewardReceived(const std::string& /*adUnitId*/,
                                                  const Sdk::Ads::AdInfo& /*info*/)
{
    AdvertisementService& service = Advertisement::Service();
    if (service.rewardedReady)
    {
        // A tapped video reports its tap once more instead of a watch.
        const AdsStatus outcome = service.rewardedClicked ? AdsStatus::Clicked : AdsStatus::Watched;
        service.rewardedClicked = false;
        service.rewardedReady = false;
        ++service.tally.watched;
        Analytics::ReportAdsVideoWatched(service.lastRewardedAdsPlacement, outcome, AdsType::Rewarded);
    }
    // Set before the load below, which may bring rewardedReady back up while this video is still
    // on screen. The close then finds both flags set and skips the cancel, leaving watched at 1
    // and cancelled at 0.
    service.rewardedOnScreenPaid = true;
    // Listeners get Watched even when the analytics outcome was Clicked, so a tap does not hide
    // the reward from the game.
    service.OnRewardedVideo.Raise(AdsStatus::Watched);
    Advertisement::LoadRewardedVideo();
}

void AdvertisementNotifications::OnAdRevenuePaid(AdFormat /*format*/, const std::string& /*adUnitId*/,
                                                 const Sdk::Ads::AdInfo& info)
{
    // A negative revenue is the SDK's "unknown"; an impression of exactly 0 still counts.
    if (info.revenue < 0)
    {
        return;
    }
    AdvertisementService& service = Advertisement::Service();
    // Added before the scheduler check, so the tally is complete even when no purchase report can
    // be sent. The format is ignored on purpose: banner impressions count as well.
    service.tally.revenue += info.revenue;
    if (service.scheduler == nullptr)
    {
        return;
    }
    // Reports run as scheduler tasks and their handles are kept in the service; clearing the
    // finished ones first keeps the list to those still running plus the new one.
    std::erase_if(service.revenueReports,
                  [](const Engine::TaskHandle& report) { return !report.IsRunning(); });
    service.revenueReports.push_back(service.scheduler->Start(AnalyticsSystems::FirebaseWrapper::LogPurchase(
        info.adUnitIdentifier, info.networkName, info.revenue, service.countryCode)));
}

} // namespace Tarvik::AdsSystems
