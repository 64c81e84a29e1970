#pragma once
// The advertising service: shows interstitials, rewarded videos and the banner, and tells the game what
// happened through events whose argument is an AdsStatus. The calls and events act on the
// AdvertisementService the app's wiring installed.
//
// No ad network is linked into this build, so no ad ever loads: FirstAdLoaded stays false, and a show
// request answers NotAvailable at once (the after-match flow then opens the final screen). A network
// attached with SetNetwork answers readiness and shows instead.

#include "engine/core/Installed.h"
#include "game/AdsSystems/AdvertisementService.h"

namespace Tarvik::AdsSystems
{

class Advertisement
{
    template <typename E, E AdvertisementService::*Member>
    using Forwarded = const Engine::InstalledEvent<AdvertisementService, E, Member>;

public:
    /// Raised when the ad network has initialised (only with a network attached).
    inline static Forwarded<Engine::Event<>, &AdvertisementService::Initialized> Initialized{};
    /// Every rewarded-video step.
    inline static Forwarded<Engine::Event<AdsStatus>, &AdvertisementService::OnRewardedVideo>
        OnRewardedVideo{};
    /// Every interstitial step.
    inline static Forwarded<Engine::Event<AdsStatus>, &AdvertisementService::OnInterstitial> OnInterstitial{};
    /// A banner has loaded.
    inline static Forwarded<Engine::Event<>, &AdvertisementService::BannerLoaded> BannerLoaded{};

    /// Starts the service; called at start-up after the flow subscribed to OnInterstitial and Initialized.
    /// With a network attached it shows the banner and raises Initialized.
    static void Init();
    /// Whether a freshly loaded banner is shown; set by the application flow.
    static bool CanShowBanner() { return Service().canShowBanner; }
    /// Sets whether a freshly loaded banner is shown.
    static void SetCanShowBanner(bool value) { Service().canShowBanner = value; }
    /// Set once any ad has loaded; never cleared.
    static bool FirstAdLoaded() { return Service().firstAdLoaded; }
    /// Asks the network to show the banner.
    static void ShowBanner();
    /// Shows an interstitial if one is ready, else raises OnInterstitial(NotAvailable).
    static void ShowInterstitial(AdsPlacement placement);
    /// Shows a rewarded video if one is ready, else raises OnRewardedVideo(NotAvailable).
    static void ShowRewardedVideo(AdsPlacement placement);
    /// The application went to the background.
    static void ApplicationPaused();

    /// Attaches the ad network (not owned; null detaches).
    static void SetNetwork(IAdsNetwork* value) { Service().network = value; }
    /// Placement of the last interstitial show that started.
    static AdsPlacement LastInterstitialPlacement() { return Service().lastInterstitialPlacement; }
    /// Placement of the last rewarded video show that started.
    static AdsPlacement LastRewardedAdsPlacement() { return Service().lastRewardedAdsPlacement; }

private:
    static AdvertisementService& Service() { return Engine::Installed<AdvertisementService>::Require(); }
};

} // namespace Tarvik::AdsSystems
