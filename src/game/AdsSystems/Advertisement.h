#pragma once
// The advertising service: shows interstitials, rewarded videos and the banner, and tells the game what
// happened through events whose argument is an AdsStatus. It lives as long as the process.
//
// No ad network is linked into this build, so no ad ever loads: FirstAdLoaded stays false, and a show
// request answers NotAvailable at once (the after-match flow then opens the final screen). A network
// attached with SetNetwork answers readiness and shows instead.

#include "engine/core/Event.h"
#include "game/AdsSystems/AdsStatus.h"
#include "game/Configuration/AdsPlacement.h"

namespace Tarvik::AdsSystems
{

class IAdsNetwork;

class Advertisement
{
public:
    /// Raised when the ad network has initialised (only with a network attached).
    inline static Engine::Event<> Initialized;
    /// Every rewarded-video step.
    inline static Engine::Event<AdsStatus> OnRewardedVideo;
    /// Every interstitial step.
    inline static Engine::Event<AdsStatus> OnInterstitial;
    /// A banner has loaded.
    inline static Engine::Event<> BannerLoaded;

    /// Starts the service; called at start-up after the flow subscribed to OnInterstitial and Initialized.
    /// With a network attached it shows the banner and raises Initialized.
    static void Init();
    /// Whether a freshly loaded banner is shown; set by the application flow.
    static bool CanShowBanner() { return canShowBanner; }
    /// Sets whether a freshly loaded banner is shown.
    static void SetCanShowBanner(bool value) { canShowBanner = value; }
    /// Set once any ad has loaded; never cleared.
    static bool FirstAdLoaded() { return firstAdLoaded; }
    /// Asks the network to show the banner.
    static void ShowBanner();
    /// Shows an interstitial if one is ready, else raises OnInterstitial(NotAvailable).
    static void ShowInterstitial(AdsPlacement placement);
    /// Shows a rewarded video if one is ready, else raises OnRewardedVideo(NotAvailable).
    static void ShowRewardedVideo(AdsPlacement placement);
    /// The application went to the background.
    static void ApplicationPaused();

    /// Attaches the ad network (not owned; null detaches).
    static void SetNetwork(IAdsNetwork* value) { network = value; }
    /// Placement of the last interstitial show that started.
    static AdsPlacement LastInterstitialPlacement() { return lastInterstitialPlacement; }
    /// Placement of the last rewarded video show that started.
    static AdsPlacement LastRewardedAdsPlacement() { return lastRewardedAdsPlacement; }

private:
    inline static IAdsNetwork* network = nullptr;
    inline static bool canShowBanner = false;
    inline static bool firstAdLoaded = false;
    inline static AdsPlacement lastInterstitialPlacement = AdsPlacement::AfterMatchInterstitial;
    inline static AdsPlacement lastRewardedAdsPlacement = AdsPlacement::AfterMatchRewardedVideo;
};

} // namespace Tarvik::AdsSystems
