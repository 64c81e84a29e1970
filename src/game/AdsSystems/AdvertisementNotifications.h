#pragma once
// The advertising service's handlers of the ad SDK's notifications, one per notification and format:
// they set the ready and clicked flags, reset or advance the load-retry counters, load again after
// every use, keep the run's tally and raise the service's events.

#include "sdk/ads/AdSdk.h"

namespace Tarvik::AdsSystems
{

class AdvertisementNotifications final : public Sdk::Ads::AdListener
{
public:
    void OnSdkInitialized(const Sdk::Ads::SdkConfiguration& configuration) override;
    void OnAdLoaded(Sdk::Ads::AdFormat format, const std::string& adUnitId,
                    const Sdk::Ads::AdInfo& info) override;
    void OnAdLoadFailed(Sdk::Ads::AdFormat format, const std::string& adUnitId,
                        const Sdk::Ads::AdError& error) override;
    void OnAdDisplayed(Sdk::Ads::AdFormat format, const std::string& adUnitId,
                       const Sdk::Ads::AdInfo& info) override;
    void OnAdDisplayFailed(Sdk::Ads::AdFormat format, const std::string& adUnitId,
                           const Sdk::Ads::AdError& error, const Sdk::Ads::AdInfo& info) override;
    void OnAdClicked(Sdk::Ads::AdFormat format, const std::string& adUnitId,
                     const Sdk::Ads::AdInfo& info) override;
    void OnAdHidden(Sdk::Ads::AdFormat format, const std::string& adUnitId,
                    const Sdk::Ads::AdInfo& info) override;
    void OnRewardReceived(const std::string& adUnitId, const Sdk::Ads::AdInfo& info) override;
    void OnAdRevenuePaid(Sdk::Ads::AdFormat format, const std::string& adUnitId,
                         const Sdk::Ads::AdInfo& info) override;
};

} // namespace Tarvik::AdsSystems
