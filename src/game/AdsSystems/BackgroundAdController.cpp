/*
 * Stamps the clock's time whenever an interstitial or a rewarded video reports Canceled or
 * Watched, and compares that one shared stamp plus the cooldown with the current time to decide
 * whether an interstitial may show.
 */
#include "game/AdsSystems/BackgroundAdController.h"

#include "engine/core/Time.h"
#include "game/AdsSystems/Advertisement.h"

#include <stdexcept>
#include <string>

namespace Tarvik::AdsSystems
{

BackgroundAdController::BackgroundAdController(float cooldown, const Engine::Time& time)
    : cooldown(cooldown), time(time),
      interstitialSubscription(Advertisement::OnInterstitial,
                               [this](AdsStatus status) { AdvertisementOnInterstitial(status); }),
      rewardedSubscription(Advertisement::OnRewardedVideo,
                           [this](AdsStatus status) { AdvertisementOnRewardedVideo(status); })
{
}

bool BackgroundAdController::CanShowInterstitial() const
{
    // With a cooldown of 30 and an ad stamped at 100, the answer is still false at 130 and turns
    // true just after it.
    return lastAdTime + cooldown < time.TimeSinceStart();
}

void BackgroundAdController::ProcessAdEvent(AdsStatus status)
{
    const auto value = static_cast<std::int32_t>(status);
    if (value < 0 || value > static_cast<std::int32_t>(AdsStatus::Watched))
    {
        throw std::out_of_range("status: the value " + std::to_string(value) + " is out of range.");
    }
    if (status == AdsStatus::Canceled || status == AdsStatus::Watched)
    {
        lastAdTime = time.TimeSinceStart();
    }
}

} // namespace Tarvik::AdsSystems
