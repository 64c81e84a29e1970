/*
 * Simulates an ad network on a clock that only Update moves forward. Initialize and Load just note
 * a due time; a later Update answers them through the listener, picking a house ad at random for a
 * filled load. Show moves a loaded full-screen ad into the single showing slot, Update runs its
 * time and grants the reward, and Close empties the slot. Banners bypass that slot and stay with
 * their unit. State is changed before the listener is told, because a listener may call straight
 * back into the network.
 */
#include "sdk/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace Sdk::Ads
{

LocalAdNetwork::LocalAdNetwork(NetworkSettings settings, HouseAdCatalogue catalogue, std::uint64_t seed)
    : settings(std::move(settings)), catalogue(std::move(catalogue)), random(seed)
{
}

// Only lowercase hexadecimal passes, so sixteen characters containing an 'A' are not a unit id.
// Load accepts a malformed id all the same; Answer is where it fails, with INVALID_UNIT.
bool LocalAdNetwork::IsAdUnitId(const std::string& value)
{
    return value.size() == 16 &&
           std::all_of(value.begin(), value.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool LocalAdNetwork::IsSdkKey(const std::string& value)
{
    // isalnum is undefined for negative values, and char may be signed, hence the cast.
    return value.size() == 86 &&
           std::all_of(value.begin(), value.end(),
                       [](char c)
                       { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; });
}

void LocalAdNetwork::SetSdkKey(const std::string& key)
{
    // The message describes the shape only: a key never reaches a log or a crash report.
    if (!IsSdkKey(key))
    {
        throw std::invalid_argument("ad network: the SDK key must be 86 letters, digits, '-' or '_' (" +
                                    std::to_string(key.size()) + " characters given)");
    }
    hasKey = true;
}

void LocalAdNetwork::Initialize()
{
    if (!hasKey)
    {
        throw std::logic_error("ad network: Initialize needs the SDK key first");
    }
    // A repeated call changes nothing, so the listener gets a single answer and the first due time
    // stands.
    if (initializing || initialized)
    {
        return;
    }
    initializing = true;
    initializedAt = now + settings.initializationDelay;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId)
{
    Unit& unit = units[adUnitId];
    unit.format = format;
    // A unit has at most one load under way and one ad in stock; a further request is dropped
    // without being counted or answered.
    if (unit.loading || unit.loaded != nullptr)
    {
        return;
    }
    unit.loading = true;
    unit.dueAt = now + settings.loadLatency;
    ++counters.loadsRequested;
}

bool LocalAdNetwork::Ready(AdFormat format, const std::string& adUnitId) const
{
    const auto found = units.find(adUnitId);
    return found != units.end() && found->second.format == format && found->second.loaded != nullptr;
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const
{
    return Ready(AdFormat::Rewarded, adUnitId);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const
{
    return Ready(AdFormat::Interstitial, adUnitId);
}

const HouseAd* LocalAdNetwork::Pick(AdFormat format)
{
    const std::vector<const HouseAd*> candidates = catalogue.Filling(format);
    if (candidates.empty())
    {
        return nullptr;
    }
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

void LocalAdNetwork::Answer(const std::string& adUnitId, Unit& unit)
{
    unit.loading = false;
    const HouseAd* ad = nullptr;
    const bool validUnit = IsAdUnitId(adUnitId);
    // The fill draw is made for every answer, so that a change of the catalogue or of a unit id does not
    // shift the sequence of later draws.
    const bool filled = random.Value() < settings.fillRate;
    if (validUnit && filled)
    {
        ad = Pick(unit.format);
    }
    if (ad == nullptr)
    {
        ++counters.loadsFailed;
        if (unit.format == AdFormat::Banner)
        {
            // Banners retry on their own, as mediation SDKs do; full-screen formats wait for the caller.
            unit.loading = true;
            // A banner goes back to loading before the listener hears of the failure, so a Load
            // made from that callback is ignored and the retry time stays as set here.
            unit.dueAt = now + settings.bannerRetryDelay;
        }
        if (listener != nullptr)
        {
            const AdError error = validUnit ? AdError{AdError::NO_FILL, "no fill"}
                                            : AdError{AdError::INVALID_UNIT, "not an ad unit of the account"};
            listener->OnAdLoadFailed(unit.format, adUnitId, error);
        }
        return;
    }
    ++counters.loadsFilled;
    // The ad is stored before OnAdLoaded, so the listener can show it from inside that callback.
    unit.loaded = ad;
    unit.info = AdInfo{adUnitId, settings.networkName, ad->id, settings.Revenue(unit.format)};
    if (listener != nullptr)
    {
        listener->OnAdLoaded(unit.format, adUnitId, unit.info);
    }
    // ShowBanner may have been called before the ad arrived, or just now by the listener; in the
    // second case bannerVisible is already set and no second impression is paid.
    if (unit.format == AdFormat::Banner && unit.bannerShowRequested && !unit.bannerVisible)
    {
        BannerImpression(adUnitId, unit);
    }
}

void LocalAdNetwork::Show(AdFormat format, const std::string& adUnitId)
{
    auto found = units.find(adUnitId);
    const bool ready =
        found != units.end() && found->second.format == format && found->second.loaded != nullptr;
    // One full-screen ad runs at a time. A Show refused because another is running leaves the
    // unit's own ad loaded for later. The notification carries an empty creative id and revenue
    // -1, meaning unknown.
    if (!ready || showing)
    {
        ++counters.displayFailed;
        if (listener != nullptr)
        {
            listener->OnAdDisplayFailed(format, adUnitId, AdError{AdError::NOT_READY, "no ad ready to show"},
                                        AdInfo{adUnitId, settings.networkName, "", -1});
        }
        return;
    }
    Unit& unit = found->second;
    const HouseAd* ad = unit.loaded;
    const AdInfo info = unit.info;
    // The ad is used up before the display draw, so a failed display also costs it and the caller
    // has to load again.
    unit.loaded = nullptr;
    if (random.Value() < settings.displayFailureRate)
    {
        ++counters.displayFailed;
        if (listener != nullptr)
        {
            listener->OnAdDisplayFailed(format, adUnitId,
                                        AdError{AdError::DISPLAY_FAILED, "failed to display"}, info);
        }
        return;
    }
    Presentation presentation;
    presentation.format = format;
    presentation.adUnitId = adUnitId;
    presentation.ad = ad;
    presentation.info = info;
    // Only a rewarded ad has a length to watch; Update does not read it for an interstitial.
    presentation.length = format == AdFormat::Rewarded ? ad->videoSeconds : 0.0f;
    presentation.closeAfter =
        format == AdFormat::Rewarded ? settings.rewardedCloseDelay : settings.interstitialCloseDelay;
    // The slot is filled before the callbacks, so a Show made from OnAdDisplayed is refused as not
    // ready.
    showing = presentation;
    ++counters.shown;
    counters.revenue += info.revenue;
    if (listener != nullptr)
    {
        listener->OnAdDisplayed(format, adUnitId, info);
        listener->OnAdRevenuePaid(format, adUnitId, info);
    }
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition /*position*/)
{
    // Bottom centre is the only position there is; the overlay places the strip.
    Load(AdFormat::Banner, adUnitId);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId)
{
    const auto found = units.find(adUnitId);
    if (found == units.end() || found->second.format != AdFormat::Banner)
    {
        return;
    }
    Unit& unit = found->second;
    // The wish is remembered, so a banner that is still loading appears when Answer fills it.
    unit.bannerShowRequested = true;
    if (unit.loaded != nullptr && !unit.bannerVisible)
    {
        BannerImpression(adUnitId, unit);
    }
}

// Both callers test bannerVisible first, so repeated ShowBanner calls do not earn again.
void LocalAdNetwork::BannerImpression(const std::string& adUnitId, Unit& unit)
{
    unit.bannerVisible = true;
    ++counters.bannerImpressions;
    counters.revenue += unit.info.revenue;
    if (listener != nullptr)
    {
        listener->OnAdRevenuePaid(AdFormat::Banner, adUnitId, unit.info);
    }
}

const HouseAd* LocalAdNetwork::VisibleBanner() const
{
    for (const auto& [id, unit] : units)
    {
        if (unit.format == AdFormat::Banner && unit.bannerVisible && unit.loaded != nullptr)
        {
            return unit.loaded;
        }
    }
    return nullptr;
}

// Uses the same test and the same walk over the units as VisibleBanner, so the click is credited
// to the banner that function returns.
void LocalAdNetwork::ClickBanner()
{
    for (const auto& [id, unit] : units)
    {
        if (unit.format == AdFormat::Banner && unit.bannerVisible && unit.loaded != nullptr)
        {
            ++counters.clicks;
            if (listener != nullptr)
            {
                listener->OnAdClicked(AdFormat::Banner, id, unit.info);
            }
            // Leaving at once keeps one tap to one click and avoids walking on after the listener
            // may have changed the units.
            return;
        }
    }
}

void LocalAdNetwork::Update(float seconds)
{
    now += seconds;
    // The small slack accepts a sum of frame steps that lands a hair below the due time, instead
    // of waiting another frame. Even a zero delay is answered here, not inside Initialize.
    if (initializing && now + 1e-9 >= initializedAt)
    {
        initializing = false;
        initialized = true;
        if (listener != nullptr)
        {
            listener->OnSdkInitialized(SdkConfiguration{settings.consentDialog, settings.countryCode});
        }
    }
    // The due units are gathered first: a listener answering a notification may request new loads.
    std::vector<std::string> due;
    for (const auto& [id, unit] : units)
    {
        if (unit.loading && now + 1e-9 >= unit.dueAt)
        {
            due.push_back(id);
        }
    }
    for (const std::string& id : due)
    {
        Unit& unit = units[id];
        // Tested again because answers given earlier in this pass ran listener code, which may
        // have changed this unit.
        if (unit.loading && now + 1e-9 >= unit.dueAt)
        {
            Answer(id, unit);
        }
    }
    if (showing && showing->format == AdFormat::Rewarded)
    {
        showing->elapsed += seconds;
        // With a 15-second video and steps of 0.5, the thirtieth step reaches the length. The
        // rewarded flag keeps later steps from granting it again while the ad stays open.
        if (!showing->rewarded && showing->elapsed + 1e-6f >= showing->length)
        {
            showing->rewarded = true;
            ++counters.rewarded;
            if (listener != nullptr)
            {
                // Copies are passed because the listener may call Close, which empties the slot
                // these values live in.
                const std::string unitId = showing->adUnitId;
                const AdInfo info = showing->info;
                listener->OnRewardReceived(unitId, info);
            }
        }
    }
    else if (showing)
    {
        showing->elapsed += seconds;
    }
}

void LocalAdNetwork::Close()
{
    if (!showing || !showing->CanClose())
    {
        return;
    }
    // The slot is copied and emptied first, so the listener can show the next ad from OnAdHidden.
    const Presentation closed = *showing;
    showing.reset();
    // Closing before the reward forfeits it, since Update grants it only to the ad in the slot.
    if (closed.format == AdFormat::Rewarded && !closed.rewarded)
    {
        ++counters.closedEarly;
    }
    if (listener != nullptr)
    {
        listener->OnAdHidden(closed.format, closed.adUnitId, closed.info);
    }
}

void LocalAdNetwork::Click()
{
    if (!showing)
    {
        return;
    }
    ++counters.clicks;
    if (listener != nullptr)
    {
        // Copied for the same reason as in Update. The click itself leaves the ad on screen.
        const std::string unitId = showing->adUnitId;
        const AdInfo info = showing->info;
        listener->OnAdClicked(showing->format, unitId, info);
    }
}

void LocalAdNetwork::SetHasUserConsent(bool consent)
{
    userConsent = consent;
    if (consentStore != nullptr)
    {
        consentStore->SetString(CONSENT_KEY, consent ? "1" : "0");
    }
}

void LocalAdNetwork::SetConsentStore(Engine::SettingsStore* store)
{
    consentStore = store;
    if (consentStore != nullptr && consentStore->HasKey(CONSENT_KEY))
    {
        // A stored answer replaces the one in memory, and anything but "1" reads as no consent.
        // Consent given before the store is attached is not written to it.
        userConsent = consentStore->GetString(CONSENT_KEY) == "1";
    }
}

} // namespace Sdk::Ads
