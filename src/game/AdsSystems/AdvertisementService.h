#pragma once
// The state behind the advertising facade: its events, the attached ad network, the banner switch and
// the placements of the last shows. The app's wiring owns one and installs it.

#include "engine/core/Event.h"
#include "game/Configuration/AdsPlacement.h"
#include "game/Configuration/AdsStatus.h"

namespace Tarvik::AdsSystems
{

class IAdsNetwork;

/// What Advertisement reads and writes between calls.
class AdvertisementService
{
public:
    AdvertisementService() = default;
    AdvertisementService(const AdvertisementService&) = delete;
    AdvertisementService& operator=(const AdvertisementService&) = delete;

    Engine::Event<> Initialized;              ///< the ad network has initialised
    Engine::Event<AdsStatus> OnRewardedVideo; ///< every rewarded-video step
    Engine::Event<AdsStatus> OnInterstitial;  ///< every interstitial step
    Engine::Event<> BannerLoaded;             ///< a banner has loaded

    IAdsNetwork* network = nullptr; ///< not owned; null while no network is attached
    bool canShowBanner = false;     ///< a freshly loaded banner is shown
    bool firstAdLoaded = false;     ///< set once any ad has loaded; never cleared
    AdsPlacement lastInterstitialPlacement = AdsPlacement::AfterMatchInterstitial;
    AdsPlacement lastRewardedAdsPlacement = AdsPlacement::AfterMatchRewardedVideo;
};

} // namespace Tarvik::AdsSystems
