/*
 * Turns the account's JSON file into an AdsAccount, accepting a value only when the ad network's
 * own shape check passes it. Load takes the four fields in turn through Checked, which throws at
 * the first value of the wrong shape, so a caller gets a fully checked account or an exception,
 * never a half-filled one.
 */
#include "game/AdsSystems/AdsAccount.h"

#include "engine/storage/JsonRecord.h"
#include "sdk/ads/LocalAdNetwork.h"

namespace Tarvik::AdsSystems
{

namespace
{

// The predicate alone decides; the expected text only words the message, so the two must be
// changed together. A unit ID rejected for having 15 characters ends its message with "(15
// characters found)".
std::string Checked(Engine::JsonReader& reader, const char* field, bool (*valid)(const std::string&),
                    const char* expected, const std::string& source)
{
    std::string value = reader.String(field);
    if (!valid(value))
    {
        // The value is a secret of the account: the message says what was wrong with it, never what it is.
        throw Engine::DataError(source, field, expected,
                                source + ": " + field + ": expected " + expected + " (" +
                                    std::to_string(value.size()) + " characters found)");
    }
    return value;
}

} // namespace

AdsAccount AdsAccount::Load(const std::filesystem::path& file)
{
    const std::string source = file.string();
    Engine::JsonReader reader(Engine::LoadJsonFile(file), source);
    AdsAccount account;
    account.sdkKey = Checked(reader, "sdkKey", &Sdk::Ads::LocalAdNetwork::IsSdkKey,
                             "86 letters, digits, '-' or '_'", source);
    const char* unitShape = "16 lowercase hexadecimal digits";
    account.rewardedAdUnitId =
        Checked(reader, "rewardedAdUnitId", &Sdk::Ads::LocalAdNetwork::IsAdUnitId, unitShape, source);
    account.interstitialAdUnitId =
        Checked(reader, "interstitialAdUnitId", &Sdk::Ads::LocalAdNetwork::IsAdUnitId, unitShape, source);
    account.bannerAdUnitId =
        Checked(reader, "bannerAdUnitId", &Sdk::Ads::LocalAdNetwork::IsAdUnitId, unitShape, source);
    reader.Finish();
    return account;
}

} // namespace Tarvik::AdsSystems
