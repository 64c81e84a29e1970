#pragma once
// How the local ad network behaves: how long a load takes, how often it finds an ad, how often a show
// fails, what an impression earns and when a full-screen ad may be closed (data/ads/network.json). The
// defaults are a healthy network: nearly every load fills within half a second and nothing fails.

#include "sdk/ads/AdSdk.h"

#include <filesystem>
#include <string>

namespace Sdk::Ads
{

/// The tunables of the local ad network.
struct NetworkSettings
{
    float loadLatency = 0.5f;            ///< seconds from a load request to its answer
    float fillRate = 0.95f;              ///< 0..1, share of loads that find an ad
    float displayFailureRate = 0.0f;     ///< 0..1, share of shows that fail to display
    double rewardedRevenue = 0.012;      ///< US dollars per rewarded impression
    double interstitialRevenue = 0.006;  ///< US dollars per interstitial impression
    double bannerRevenue = 0.0004;       ///< US dollars per banner impression
    float rewardedCloseDelay = 3.0f;     ///< seconds before a rewarded video shows its close button
    float interstitialCloseDelay = 1.5f; ///< seconds before an interstitial can be closed
    float bannerRetryDelay = 10.0f;      ///< seconds before the network tries a banner again after no fill
    float initializationDelay = 0.2f;    ///< seconds from Initialize to its answer
    std::string networkName = "House";   ///< the network name in ad infos
    ConsentDialogState consentDialog = ConsentDialogState::Applies; ///< the answer at initialisation
    std::string countryCode = "DE"; ///< the user's country, two capital letters

    /// Revenue of one impression of a format, US dollars.
    double Revenue(AdFormat format) const;

    /// Reads the settings file; every field is required. Engine::DataError names the file, the field and
    /// what was expected (rates 0..1, delays >= 0).
    static NetworkSettings Load(const std::filesystem::path& file);
};

} // namespace Sdk::Ads
