#include "game/Configuration/UIConfig.h"

#include <algorithm>
#include <stdexcept>

namespace Tarvik::Configuration
{

std::string UIConfig::GetCongratsText(std::int32_t place, std::int32_t moneyPrizesCount) const
{
    // Clamped by the number of coin prizes, not by the texts, so that texts and prizes stay in step.
    const std::int32_t last = moneyPrizesCount - 1;
    const std::int32_t index = std::max(0, std::min(place - 1, last));
    if (last < 0 || static_cast<std::size_t>(index) >= congratsForPlace.size())
    {
        throw std::out_of_range("No congratulation text for place " + std::to_string(place) + " with " +
                                std::to_string(moneyPrizesCount) + " coin prizes");
    }
    std::string text;
    for (const char c : congratsForPlace[static_cast<std::size_t>(index)])
    {
        if (c == ' ')
        {
            text += "\r\n";
        }
        else
        {
            text += c;
        }
    }
    return text;
}

} // namespace Tarvik::Configuration
