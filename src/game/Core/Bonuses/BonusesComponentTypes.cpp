#include "game/Core/Bonuses/BonusesComponentTypes.h"

#include "game/Core/Bonuses/RocketComponentTypes.h"
#include "game/GamePlay/PickUpComponentTypes.h"
#include "game/UI/PickUpWidgetComponentTypes.h"

namespace Tarvik::Core::Bonuses
{

void RegisterBonusesComponentTypes()
{
    RegisterRocketComponentTypes();
    GamePlay::RegisterPickUpComponentTypes();
    // The hints over collecting cars and the booster bars that every car template carries.
    UI::RegisterPickUpWidgetComponentTypes();
}

} // namespace Tarvik::Core::Bonuses
