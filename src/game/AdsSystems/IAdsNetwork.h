#pragma once
// The ad network behind the advertising service: whether an ad is ready, and showing it. Its
// notifications (displayed, clicked, closed, rewarded) come back as the service's events.

namespace Tarvik::AdsSystems
{

class IAdsNetwork
{
public:
    virtual ~IAdsNetwork() = default;

    /// An interstitial has loaded and can be shown.
    virtual bool IsInterstitialReady() const = 0;
    /// Shows the loaded interstitial.
    virtual void ShowInterstitial() = 0;
    /// A rewarded video has loaded and can be shown.
    virtual bool IsRewardedVideoReady() const = 0;
    /// Shows the loaded rewarded video.
    virtual void ShowRewardedVideo() = 0;
    /// Shows the banner.
    virtual void ShowBanner() = 0;
};

} // namespace Tarvik::AdsSystems
