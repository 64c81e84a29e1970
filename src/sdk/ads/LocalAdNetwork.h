#pragma once
// The ad network this build links: it serves the house ads with the latency, fill and display failures
// of its settings, drawn from its own seeded random source, on its own clock that the game advances once
// a frame (Update). Every notification is delivered inside a call on the main thread. A full-screen ad it
// shows stays on screen until the game's overlay closes it (Close); the overlay draws what Showing()
// describes and passes on taps (Click). Ad unit ids and the key are never written to the log.

#include "engine/core/Random.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/NetworkSettings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Sdk::Ads
{

/// The full-screen ad on screen.
struct Presentation
{
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    const HouseAd* ad = nullptr;
    AdInfo info;
    float elapsed = 0;     ///< seconds on screen
    float length = 0;      ///< seconds of the video (rewarded), 0 for an interstitial
    float closeAfter = 0;  ///< seconds on screen before it may be closed
    bool rewarded = false; ///< the reward was delivered

    /// The close button is shown.
    bool CanClose() const { return rewarded || elapsed >= closeAfter; }
    /// Seconds of video left, 0 once it ended (rewarded only).
    float Remaining() const { return length > elapsed ? length - elapsed : 0; }
    /// 0..1 of the video played (1 for an interstitial).
    float Progress() const { return length > 0 ? (elapsed < length ? elapsed / length : 1.0f) : 1.0f; }
};

/// What the network did, for the headless report and tests.
struct NetworkCounters
{
    std::int32_t loadsRequested = 0;
    std::int32_t loadsFilled = 0;
    std::int32_t loadsFailed = 0;
    std::int32_t shown = 0; ///< displayed impressions of full-screen ads
    std::int32_t displayFailed = 0;
    std::int32_t rewarded = 0;    ///< rewarded videos that ran to their end
    std::int32_t closedEarly = 0; ///< rewarded videos closed before their end
    std::int32_t clicks = 0;
    std::int32_t bannerImpressions = 0;
    double revenue = 0; ///< US dollars paid over every impression
};

class LocalAdNetwork final : public AdSdk
{
public:
    /// A network serving the catalogue's ads with the settings; its draws start from seed.
    LocalAdNetwork(NetworkSettings settings, HouseAdCatalogue catalogue, std::uint64_t seed);

    void SetListener(AdListener* value) override { listener = value; }
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void SetHasUserConsent(bool consent) override;
    bool HasUserConsent() const override { return userConsent; }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override { Show(AdFormat::Rewarded, adUnitId); }
    void LoadInterstitial(const std::string& adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override { Show(AdFormat::Interstitial, adUnitId); }
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;

    /// Advances the network's clock by seconds (the unscaled frame time: the network runs while the
    /// game's clock is paused) and delivers what fell due: the initialisation's answer, load answers,
    /// the end of a rewarded video.
    void Update(float seconds);
    /// The full-screen ad on screen, or null.
    const Presentation* Showing() const { return showing ? &*showing : nullptr; }
    /// Closes the full-screen ad (its close button); ignored while CanClose() is false.
    void Close();
    /// A tap on the full-screen ad.
    void Click();
    /// The banner's ad while the banner is on screen, or null.
    const HouseAd* VisibleBanner() const;
    /// A tap on the banner.
    void ClickBanner();

    /// Keeps the user's consent in store (not owned; null: in memory only), as a phone SDK keeps it on the
    /// device: a consent stored there earlier is read back at once.
    void SetConsentStore(Engine::SettingsStore* store);
    /// Key of the stored consent ("1" consents, "0" does not).
    static constexpr const char* CONSENT_KEY = "ads_network.user_consent";

    /// The initialisation answered.
    bool Initialized() const { return initialized; }
    /// What the network did so far.
    const NetworkCounters& Counters() const { return counters; }
    /// The settings, which a test or the debug sheet may change at any time.
    NetworkSettings& Settings() { return settings; }
    /// The ads served.
    const HouseAdCatalogue& Catalogue() const { return catalogue; }

    /// Whether a text is an ad unit id: 16 lowercase hexadecimal digits.
    static bool IsAdUnitId(const std::string& value);
    /// Whether a text is an SDK key: 86 letters, digits, '-' or '_'.
    static bool IsSdkKey(const std::string& value);

private:
    /// One ad unit's state.
    struct Unit
    {
        AdFormat format = AdFormat::Rewarded;
        bool loading = false;
        double dueAt = 0; ///< network time of the load's answer
        const HouseAd* loaded = nullptr;
        AdInfo info;
        bool bannerVisible = false; ///< banners only
        bool bannerShowRequested = false;
    };

    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    void Answer(const std::string& adUnitId, Unit& unit);
    void BannerImpression(const std::string& adUnitId, Unit& unit);
    bool Ready(AdFormat format, const std::string& adUnitId) const;
    const HouseAd* Pick(AdFormat format);

    NetworkSettings settings;
    HouseAdCatalogue catalogue;
    Engine::Random random;
    AdListener* listener = nullptr;
    Engine::SettingsStore* consentStore = nullptr;
    bool hasKey = false;
    bool initializing = false;
    bool initialized = false;
    double initializedAt = 0;
    bool userConsent = false;
    double now = 0; ///< seconds of network time
    std::map<std::string, Unit> units;
    std::optional<Presentation> showing;
    NetworkCounters counters;
};

} // namespace Sdk::Ads
