#pragma once
// The state behind the advertising facade: its events, the ad SDK it talks to with the account's values,
// the scheduler its load retries wait on, the per-format flags and counters, and the run's tally. The
// app's wiring owns one and installs it.

#include "engine/core/Event.h"
#include "engine/core/Scheduler.h"
#include "game/AdsSystems/AdsAccount.h"
#include "game/AdsSystems/AdsTally.h"
#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/AdsStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Ads
{
class AdSdk;
class AdListener;
} // namespace Sdk::Ads

namespace Tarvik::AdsSystems
{

/// What Advertisement reads and writes between calls.
class AdvertisementService
{
public:
    AdvertisementService();
    ~AdvertisementService();
    AdvertisementService(const AdvertisementService&) = delete;
    AdvertisementService& operator=(const AdvertisementService&) = delete;

    Engine::Event<> Initialized;              ///< the SDK has initialised and the first loads were requested
    Engine::Event<> GpdrShowRequest;          ///< the consent regulation applies to this user
    Engine::Event<AdsStatus> OnRewardedVideo; ///< every rewarded-video step
    Engine::Event<AdsStatus> OnInterstitial;  ///< every interstitial step
    Engine::Event<> BannerLoaded;             ///< a banner has loaded
    Engine::Event<> BannerShown;              ///< a freshly loaded banner was shown

    Sdk::Ads::AdSdk* sdk = nullptr;                      ///< not owned; null while no SDK is attached
    AdsAccount account;                                  ///< the key and the ad units handed to the SDK
    Engine::Scheduler* scheduler = nullptr;              ///< where the load retries wait; not owned
    std::unique_ptr<Sdk::Ads::AdListener> notifications; ///< receives the SDK's notifications
    std::vector<Engine::TaskHandle> retries;        ///< waiting load retries, stopped when the service goes
    std::vector<Engine::TaskHandle> revenueReports; ///< revenue reports waiting for the app platform

    bool canShowBanner = false;        ///< a freshly loaded banner is shown
    bool firstAdLoaded = false;        ///< set once any ad has loaded; never cleared
    bool rewardedReady = false;        ///< a rewarded video loaded and its outcome is not reported yet
    bool rewardedClicked = false;      ///< the current rewarded video was tapped
    bool rewardedOnScreenPaid = false; ///< the rewarded video on screen has paid its reward
    bool interstitialReady = false;    ///< an interstitial loaded and its outcome is not reported yet
    std::int32_t rewardedLoadRetryAttempt = 0;     ///< failed rewarded loads in a row
    std::int32_t interstitialLoadRetryAttempt = 0; ///< failed interstitial loads in a row
    std::string countryCode; ///< the user's country as the SDK answered at initialisation
    AdsPlacement lastInterstitialPlacement = AdsPlacement::AfterMatchInterstitial;
    AdsPlacement lastRewardedAdsPlacement = AdsPlacement::AfterMatchRewardedVideo;
    AdsTally tally; ///< what the service did in this run
};

} // namespace Tarvik::AdsSystems
