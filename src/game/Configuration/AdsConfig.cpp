/*
 * Maps a finishing place to its coin prize, holding places outside the list to its ends.
 */
#include "game/Configuration/AdsConfig.h"

#include <algorithm>
#include <stdexcept>

namespace Tarvik::Configuration
{

std::int32_t AdsConfig::GetMoneyPrize(std::int32_t place) const
{
    // Tested first because std::clamp needs its upper bound, here count - 1, not below 0.
    if (moneyPrizes.empty())
    {
        throw std::out_of_range("The money prizes list is empty");
    }
    const std::int32_t index = std::clamp(place - 1, 0, MoneyPrizesCount() - 1);
    return moneyPrizes[static_cast<std::size_t>(index)];
}

} // namespace Tarvik::Configuration
