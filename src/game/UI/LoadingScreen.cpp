/*
 * Waits for an advertising event or a time limit, then runs the action given to Setup. Setup notes
 * the start time and subscribes, Update watches the clock, and both routes end in CallAction.
 * OnDisable drops the three subscriptions.
 */
#include "game/UI/LoadingScreen.h"

#include "engine/core/Time.h"
#include "game/AdsSystems/Advertisement.h"

#include <limits>

namespace Tarvik::UI
{

void LoadingScreen::Setup(std::function<void()> action, float maxLoadingTime)
{
    onLoadAction = std::move(action);
    maxLoadingTimeSec = maxLoadingTime;
    startTime = GetTime().TimeSinceStart();
    using AdsSystems::Advertisement;
    bannerLoaded =
        Engine::Subscription<>(Advertisement::BannerLoaded, [this] { AdvertisementOnBannerShown(); });
    interstitial = Engine::Subscription<AdsSystems::AdsStatus>(Advertisement::OnInterstitial,
                                                               [this](AdsSystems::AdsStatus status)
                                                               { AdvertisementOnAdEvent(status); });
    rewardedVideo = Engine::Subscription<AdsSystems::AdsStatus>(Advertisement::OnRewardedVideo,
                                                                [this](AdsSystems::AdsStatus status)
                                                                { AdvertisementOnAdEvent(status); });
}

void LoadingScreen::Update()
{
    // With a start at 12 s and a limit of 5 s this first holds on an update later than 17 s;
    // before Setup the huge start time makes the difference negative.
    if (GetTime().TimeSinceStart() - startTime > maxLoadingTimeSec)
    {
        CallAction();
    }
}

void LoadingScreen::OnDisable()
{
    BaseScreen::OnDisable();
    bannerLoaded.Reset();
    interstitial.Reset();
    rewardedVideo.Reset();
}

void LoadingScreen::AdvertisementOnBannerShown()
{
    CallAction();
}

void LoadingScreen::AdvertisementOnAdEvent(AdsSystems::AdsStatus status)
{
    if (status == AdsSystems::AdsStatus::Available)
    {
        CallAction();
    }
}

void LoadingScreen::CallAction()
{
    // The largest float start time keeps the limit from firing again.
    startTime = std::numeric_limits<float>::max();
    if (onLoadAction)
    {
        // The local copy keeps the callable alive while it runs, even if the action replaces the
        // stored one or destroys this screen.
        const std::function<void()> action = onLoadAction;
        action();
    }
}

} // namespace Tarvik::UI
