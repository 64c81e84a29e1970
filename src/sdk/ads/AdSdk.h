#pragma once
// The ad-mediation SDK as the game's advertising service sees it: set the key, initialise (answered once
// with the consent-dialog state and the country), record consent, load / ask readiness / show a rewarded
// ad or an interstitial by ad unit, create and show a bottom-centre banner, and the notifications of each
// format delivered to one listener on the main thread. A phone build puts a real mediation SDK behind the
// same interface; LocalAdNetwork is the one this build links.

#include <string>

namespace Sdk::Ads
{

/// The three ad formats.
enum class AdFormat
{
    Rewarded,
    Interstitial,
    Banner,
};

/// Whether the consent regulation applies to this user, as the SDK learnt it at initialisation.
enum class ConsentDialogState
{
    Unknown,
    Applies,
    DoesNotApply,
};

/// The name of a consent-dialog state ("Unknown", "Applies", "DoesNotApply").
const char* ToString(ConsentDialogState state);
/// The name of a format ("rewarded", "interstitial", "banner").
const char* ToString(AdFormat format);

/// Where a banner sits on the screen.
enum class BannerPosition
{
    BottomCenter,
};

/// The SDK's answer to initialisation.
struct SdkConfiguration
{
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode; ///< two capital letters
};

/// What the SDK tells about one ad.
struct AdInfo
{
    std::string adUnitIdentifier; ///< the unit the ad was loaded for
    std::string networkName;      ///< the network that served it
    std::string creativeId;       ///< which creative of that network
    double revenue = -1;          ///< of one impression, US dollars; negative while unknown
};

/// Why a load or a display failed.
struct AdError
{
    int code = 0;        ///< one of the codes below
    std::string message; ///< for the log; never contains an ad unit id or a key

    static constexpr int NO_FILL = 204;        ///< the network had no ad to give
    static constexpr int NOT_READY = -24;      ///< show asked for a unit that has no ad loaded
    static constexpr int DISPLAY_FAILED = -23; ///< the ad could not be put on screen
    static constexpr int INVALID_UNIT = -5;    ///< the unit id is not an ad unit of the account
};

/// Receives the SDK's notifications, all on the main thread. For a watched rewarded ad the reward comes
/// before the hidden notification.
class AdListener
{
public:
    virtual ~AdListener() = default;

    /// Initialisation finished.
    virtual void OnSdkInitialized(const SdkConfiguration& configuration) = 0;
    /// An ad of the unit has loaded and can be shown.
    virtual void OnAdLoaded(AdFormat format, const std::string& adUnitId, const AdInfo& info) = 0;
    /// A load of the unit found no ad.
    virtual void OnAdLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) = 0;
    /// The ad is on screen.
    virtual void OnAdDisplayed(AdFormat format, const std::string& adUnitId, const AdInfo& info) = 0;
    /// The ad could not be put on screen.
    virtual void OnAdDisplayFailed(AdFormat format, const std::string& adUnitId, const AdError& error,
                                   const AdInfo& info) = 0;
    /// The user tapped the ad.
    virtual void OnAdClicked(AdFormat format, const std::string& adUnitId, const AdInfo& info) = 0;
    /// A full-screen ad was closed.
    virtual void OnAdHidden(AdFormat format, const std::string& adUnitId, const AdInfo& info) = 0;
    /// A rewarded ad ran to its end.
    virtual void OnRewardReceived(const std::string& adUnitId, const AdInfo& info) = 0;
    /// An impression earned revenue (info.revenue, US dollars).
    virtual void OnAdRevenuePaid(AdFormat format, const std::string& adUnitId, const AdInfo& info) = 0;
};

/// The SDK's calls.
class AdSdk
{
public:
    virtual ~AdSdk() = default;

    /// Where the notifications go (not owned; null drops them).
    virtual void SetListener(AdListener* listener) = 0;
    /// The account's key, before Initialize; std::invalid_argument when it is not a key (the message never
    /// quotes it).
    virtual void SetSdkKey(const std::string& key) = 0;
    /// Starts initialisation; OnSdkInitialized answers once. std::logic_error without a key.
    virtual void Initialize() = 0;
    /// Records whether the user consents to personalised ads.
    virtual void SetHasUserConsent(bool consent) = 0;
    /// Whether the user consented.
    virtual bool HasUserConsent() const = 0;

    /// Requests an ad for a rewarded unit.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    /// A rewarded ad of the unit has loaded and was not shown yet.
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    /// Shows the unit's loaded rewarded ad.
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    /// Requests an ad for an interstitial unit.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    /// An interstitial of the unit has loaded and was not shown yet.
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    /// Shows the unit's loaded interstitial.
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    /// Creates the banner of a unit and starts loading it.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    /// Shows the unit's banner (at once when loaded, else as soon as it loads).
    virtual void ShowBanner(const std::string& adUnitId) = 0;
};

} // namespace Sdk::Ads
