#pragma once
// The interstitial cooldown gate: no after-match interstitial until `cooldown` seconds after the last
// rewarded video or interstitial closed or paid its reward.

#include "engine/core/Event.h"
#include "game/Configuration/AdsStatus.h"

#include <limits>

namespace Engine
{
class Time;
}

namespace Tarvik::AdsSystems
{

class BackgroundAdController
{
public:
    /// Listens to both ad events for its whole life; cooldown in seconds, counted on the clock's time
    /// since start.
    BackgroundAdController(float cooldown, const Engine::Time& time);
    BackgroundAdController(const BackgroundAdController&) = delete;
    BackgroundAdController& operator=(const BackgroundAdController&) = delete;

    /// True once the cooldown has run out since the last closed or rewarded ad (strictly).
    bool CanShowInterstitial() const;

private:
    void ProcessAdEvent(AdsStatus status);
    void AdvertisementOnInterstitial(AdsStatus status) { ProcessAdEvent(status); }
    void AdvertisementOnRewardedVideo(AdsStatus status) { ProcessAdEvent(status); }

    float cooldown; ///< seconds
    const Engine::Time& time;
    double lastAdTime = std::numeric_limits<float>::lowest(); ///< the first interstitial is never held back
    Engine::Subscription<AdsStatus> interstitialSubscription;
    Engine::Subscription<AdsStatus> rewardedSubscription;
};

} // namespace Tarvik::AdsSystems
