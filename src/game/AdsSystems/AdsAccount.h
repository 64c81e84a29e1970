#pragma once
// The mediation account's values: the SDK key and the three ad units (data/ads/account.json). They are
// configuration, handed to the ad SDK and nowhere else: never logged, shown or put in an error message.

#include <filesystem>
#include <string>

namespace Tarvik::AdsSystems
{

/// The SDK key and the ad units of the account.
struct AdsAccount
{
    std::string sdkKey;               ///< 86 letters, digits, '-' or '_'
    std::string rewardedAdUnitId;     ///< 16 lowercase hexadecimal digits
    std::string interstitialAdUnitId; ///< 16 lowercase hexadecimal digits
    std::string bannerAdUnitId;       ///< 16 lowercase hexadecimal digits

    /// Reads the account file; Engine::DataError names the file and the field and says what shape was
    /// expected, without quoting the value.
    static AdsAccount Load(const std::filesystem::path& file);
};

} // namespace Tarvik::AdsSystems
