#pragma once
// Coin prizes: by finishing place, and for the rewarded videos of the final screen and the store.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The prizes record.
class AdsConfig
{
public:
    /// A record without editor data: MoneyPrizes() = [45, 30, 30, 15], the video prizes 0.
    AdsConfig() = default;

    /// Coin prize by finishing place, index 0 = place 1; never empty in a loaded record.
    const std::vector<std::int32_t>& MoneyPrizes() const { return moneyPrizes; }
    /// Coins added when the final screen's video is watched.
    std::int32_t RewardedVideoPrize() const { return rewardedVideoPrize; }
    /// Coins added when the store's video is watched.
    std::int32_t RewardedVideoShopPrize() const { return rewardedVideoShopPrize; }

    /// The prize of a place: MoneyPrizes()[clamp(place - 1, 0, count - 1)]; places beyond the list get its
    /// last entry. std::out_of_range when the list is empty.
    std::int32_t GetMoneyPrize(std::int32_t place) const;
    /// Number of coin prizes.
    std::int32_t MoneyPrizesCount() const { return static_cast<std::int32_t>(moneyPrizes.size()); }

private:
    friend class ConfigReader;
    std::vector<std::int32_t> moneyPrizes{45, 30, 30, 15};
    std::int32_t rewardedVideoPrize = 0;
    std::int32_t rewardedVideoShopPrize = 0;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("moneyPrizes", &AdsConfig::moneyPrizes, Optional{}, NotEmpty{"at least one coin prize"}),
        Field("rewardedVideoPrize", &AdsConfig::rewardedVideoPrize, AtLeast{0}),
        Field("rewardedVideoShopPrize", &AdsConfig::rewardedVideoShopPrize, AtLeast{0}),
    };
};

} // namespace Tarvik::Configuration
