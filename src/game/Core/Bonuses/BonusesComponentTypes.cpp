/*
 * Passes registration on to the rocket kinds, the one group added from here.
 */
#include "game/Core/Bonuses/BonusesComponentTypes.h"

#include "game/Core/Bonuses/RocketComponentTypes.h"

namespace Tarvik::Core::Bonuses
{

void RegisterBonusesComponentTypes()
{
    RegisterRocketComponentTypes();
}

} // namespace Tarvik::Core::Bonuses
