#pragma once
// The screen shown at start-up until the first ad is ready, a banner has loaded, or the time limit has
// passed; then it runs its action once (which shows the menu). Frame phase: Update.

#include "engine/core/Event.h"
#include "game/Configuration/AdsStatus.h"
#include "game/UI/Common/BaseScreen.h"

#include <functional>
#include <limits>

namespace Tarvik::UI
{

class LoadingScreen : public Common::BaseScreen
{
public:
    /// Stores the action and the time limit (seconds) and listens to the advertising service.
    void Setup(std::function<void()> onLoadAction, float maxLoadingTimeSec);

protected:
    /// Runs the action once the time limit has passed.
    void Update() override;
    /// The base disable step, then stops listening to the advertising service.
    void OnDisable() override;

private:
    void AdvertisementOnBannerShown();
    void AdvertisementOnAdEvent(AdsSystems::AdsStatus status);
    void CallAction();

    std::function<void()> onLoadAction;
    float maxLoadingTimeSec = 0;
    double startTime = std::numeric_limits<float>::max(); ///< nothing fires before Setup
    Engine::Subscription<> bannerLoaded;
    Engine::Subscription<AdsSystems::AdsStatus> interstitial;
    Engine::Subscription<AdsSystems::AdsStatus> rewardedVideo;
};

} // namespace Tarvik::UI
