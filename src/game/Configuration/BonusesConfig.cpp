#include "game/Configuration/BonusesConfig.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Configuration
{

void BonusesConfig::OnValidate()
{
    if (gameFieldSubdivision <= 0)
    {
        // The markup colours the line in the data tools' log, as designers are used to.
        spdlog::warn("<color=red> Game Field Subdivision was {}, setup it to 1</color>",
                     gameFieldSubdivision);
        gameFieldSubdivision = 1;
    }
}

} // namespace Tarvik::Configuration
