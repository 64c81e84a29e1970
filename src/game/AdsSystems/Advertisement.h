#pragma once
// The advertising service: keeps one rewarded video, one interstitial and one banner loaded through the
// ad SDK, shows them on request, loads again after every use, retries a failed load after 2^min(5, n)
// seconds of game time (n = failed loads in a row before it), and tells the game what happened through
// events whose argument is an AdsStatus. The calls and events act on the AdvertisementService the app's
// wiring installed; the SDK is attached by the wiring too. Without an SDK nothing ever loads and a show
// request answers NotAvailable at once.

#include "engine/core/Installed.h"
#include "engine/core/Task.h"
#include "game/AdsSystems/AdvertisementService.h"
#include "game/Configuration/AdsType.h"

namespace Sdk::Ads
{
class AdSdk;
}

namespace Tarvik::AdsSystems
{

class AdvertisementNotifications;

class Advertisement
{
    template <typename E, E AdvertisementService::*Member>
    using Forwarded = const Engine::InstalledEvent<AdvertisementService, E, Member>;

public:
    /// Raised when the SDK has initialised and the first loads were requested.
    inline static Forwarded<Engine::Event<>, &AdvertisementService::Initialized> Initialized{};
    /// Raised when the consent regulation applies to this user (the consent popup answers it).
    inline static Forwarded<Engine::Event<>, &AdvertisementService::GpdrShowRequest> GpdrShowRequest{};
    /// Every rewarded-video step.
    inline static Forwarded<Engine::Event<AdsStatus>, &AdvertisementService::OnRewardedVideo>
        OnRewardedVideo{};
    /// Every interstitial step.
    inline static Forwarded<Engine::Event<AdsStatus>, &AdvertisementService::OnInterstitial> OnInterstitial{};
    /// A banner has loaded.
    inline static Forwarded<Engine::Event<>, &AdvertisementService::BannerLoaded> BannerLoaded{};
    /// A freshly loaded banner was shown.
    inline static Forwarded<Engine::Event<>, &AdvertisementService::BannerShown> BannerShown{};

    /// Attaches the ad SDK (not owned; it must outlive the installed service, or be detached with null)
    /// with the account's values; load retries wait on scheduler (not owned).
    static void Attach(Sdk::Ads::AdSdk* sdk, AdsAccount account, Engine::Scheduler* scheduler);
    /// Starts the SDK's initialisation; called at start-up after the flow subscribed to OnInterstitial and
    /// Initialized. Everything else happens when the SDK answers.
    static void Init();
    /// Whether a freshly loaded banner is shown; set by the application flow.
    static bool CanShowBanner() { return Service().canShowBanner; }
    /// Sets whether a freshly loaded banner is shown.
    static void SetCanShowBanner(bool value) { Service().canShowBanner = value; }
    /// Set once any ad has loaded; never cleared.
    static bool FirstAdLoaded() { return Service().firstAdLoaded; }
    /// Asks the SDK to show the banner.
    static void ShowBanner();
    /// Shows an interstitial if one is ready, else raises OnInterstitial(NotAvailable).
    static void ShowInterstitial(AdsPlacement placement);
    /// Shows a rewarded video if one is ready, else raises OnRewardedVideo(NotAvailable).
    static void ShowRewardedVideo(AdsPlacement placement);
    /// The user accepted the consent popup: the SDK records the consent.
    static void SetGDPRAccepted();
    /// Whether the SDK has the user's consent (false without an SDK).
    static bool HasUserConsent();
    /// The application went to the background: a loaded interstitial counts as watched.
    static void ApplicationPaused();

    /// Placement of the last interstitial show that started.
    static AdsPlacement LastInterstitialPlacement() { return Service().lastInterstitialPlacement; }
    /// Placement of the last rewarded video show that started.
    static AdsPlacement LastRewardedAdsPlacement() { return Service().lastRewardedAdsPlacement; }
    /// Failed loads in a row of a format (rewarded or interstitial).
    static std::int32_t LoadRetryAttempt(AdsType format);
    /// A rewarded video has loaded and its outcome is not reported yet.
    static bool RewardedReady() { return Service().rewardedReady; }
    /// The current rewarded video was tapped.
    static bool RewardedClicked() { return Service().rewardedClicked; }
    /// An interstitial has loaded and its outcome is not reported yet.
    static bool InterstitialReady() { return Service().interstitialReady; }
    /// What the service did in this run.
    static const AdsTally& Tally() { return Service().tally; }
    /// The retry delay after a failed load, seconds: 2^min(5, attempt), attempt = failed loads before it.
    static double RetryDelay(std::int32_t attempt);

private:
    friend class AdvertisementNotifications;

    static AdvertisementService& Service() { return Engine::Installed<AdvertisementService>::Require(); }
    static bool IsRewardedVideoReady(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void LoadRewardedVideo();
    static void LoadInterstitial();
    static void LoadBanner();
    static void StartLoadRetry(AdsType format);
    static Engine::Task<void> RetryLoad(AdsType format, double delay);
    static void TryShowGDPR(const char* consentDialogState, bool applies);
};

} // namespace Tarvik::AdsSystems
