#pragma once
// How often advertisements may interrupt the player.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <tuple>

namespace Tarvik::Configuration
{

/// The ad frequency record.
class AdConfig
{
public:
    /// Shortest time between the end of an ad and the next after-match interstitial, seconds.
    float GlobalInterstitialShowCooldown() const { return globalInterstitialShowCooldown; }
    /// Played matches from which the banner and the after-match interstitial are allowed.
    std::int32_t CanShowAdAfterGames() const { return canShowAdAfterGames; }

private:
    friend class ConfigReader;
    float globalInterstitialShowCooldown = 0.0f;
    std::int32_t canShowAdAfterGames = 0;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("globalInterstitialShowCooldown", &AdConfig::globalInterstitialShowCooldown),
        Field("canShowAdAfterGames", &AdConfig::canShowAdAfterGames),
    };
};

} // namespace Tarvik::Configuration
