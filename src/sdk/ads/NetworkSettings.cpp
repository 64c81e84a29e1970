/*
 * Reads the ad network's settings from a JSON file and gives the revenue of one impression by ad
 * format. Load takes the fields one after another through a single reader, passes each number
 * through one range check and turns the consent text into its enum value. The first bad value
 * throws, so a caller gets either a complete settings object or none.
 */
#include "sdk/ads/NetworkSettings.h"

#include "engine/storage/JsonRecord.h"

namespace Sdk::Ads
{

namespace
{

// Both ends are allowed, so a rate may be exactly 0 or 1. A fillRate of 1.2 throws with "fillRate:
// expected a share 0..1, found 1.200000" after the file's path.
float InRange(Engine::JsonReader& reader, const char* field, float low, float high, const std::string& source,
              const char* expected)
{
    const float value = reader.Float(field);
    // Written as a negated "inside" test because NaN fails both comparisons and is therefore
    // refused; "value < low || value > high" would let it through.
    if (!(value >= low && value <= high))
    {
        throw Engine::DataError(source, field, expected,
                                source + ": " + field + ": expected " + expected + ", found " +
                                    std::to_string(value));
    }
    return value;
}

// Upper bound for fields limited only from below. It is finite, so an infinite value is refused
// too; as a delay it is about 31 years.
constexpr float FOREVER = 1e9f;

} // namespace

double NetworkSettings::Revenue(AdFormat format) const
{
    // Without a default label, compilers that check enum switches can point out a format added
    // later. Rewarded leaves the switch for the last return, which also answers for a value
    // outside the enum.
    switch (format)
    {
    case AdFormat::Interstitial:
        return interstitialRevenue;
    case AdFormat::Banner:
        return bannerRevenue;
    case AdFormat::Rewarded:
        break;
    }
    return rewardedRevenue;
}

NetworkSettings NetworkSettings::Load(const std::filesystem::path& file)
{
    const std::string source = file.string();
    Engine::JsonReader reader(Engine::LoadJsonFile(file), source);
    // Every default is overwritten below, so the struct's defaults never stand in for a value from
    // the file.
    NetworkSettings settings;
    settings.loadLatency = InRange(reader, "loadLatency", 0, FOREVER, source, "seconds >= 0");
    settings.fillRate = InRange(reader, "fillRate", 0, 1, source, "a share 0..1");
    settings.displayFailureRate = InRange(reader, "displayFailureRate", 0, 1, source, "a share 0..1");
    settings.rewardedRevenue = InRange(reader, "rewardedRevenue", 0, FOREVER, source, "US dollars >= 0");
    settings.interstitialRevenue =
        InRange(reader, "interstitialRevenue", 0, FOREVER, source, "US dollars >= 0");
    settings.bannerRevenue = InRange(reader, "bannerRevenue", 0, FOREVER, source, "US dollars >= 0");
    settings.rewardedCloseDelay = InRange(reader, "rewardedCloseDelay", 0, FOREVER, source, "seconds >= 0");
    settings.interstitialCloseDelay =
        InRange(reader, "interstitialCloseDelay", 0, FOREVER, source, "seconds >= 0");
    settings.bannerRetryDelay = InRange(reader, "bannerRetryDelay", 0, FOREVER, source, "seconds >= 0");
    settings.initializationDelay = InRange(reader, "initializationDelay", 0, FOREVER, source, "seconds >= 0");
    settings.networkName = reader.String("networkName");
    const std::string consent = reader.String("consentDialog");
    // The match is exact and case-sensitive: "Applies" ends in the throw below.
    if (consent == "applies")
    {
        settings.consentDialog = ConsentDialogState::Applies;
    }
    else if (consent == "does_not_apply")
    {
        settings.consentDialog = ConsentDialogState::DoesNotApply;
    }
    else if (consent == "unknown")
    {
        settings.consentDialog = ConsentDialogState::Unknown;
    }
    else
    {
        throw Engine::DataError(
            source, "consentDialog", "\"applies\", \"does_not_apply\" or \"unknown\"",
            source + ": consentDialog: expected \"applies\", \"does_not_apply\" or \"unknown\", found \"" +
                consent + "\"");
    }
    settings.countryCode = reader.String("countryCode");
    reader.Finish();
    return settings;
}

} // namespace Sdk::Ads
