/*
 * Gathers the registration functions of the engine and the game's folders behind one call, the
 * engine's two running first.
 */
#include "game/GameComponentTypes.h"

#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderComponentTypes.h"
#include "game/Core/Bonuses/BonusesComponentTypes.h"
#include "game/Core/Cars/CarsComponentTypes.h"
#include "game/Core/Field/FieldComponentTypes.h"
#include "game/Core/FlowComponentTypes.h"
#include "game/Core/Trampolines/TrampolineComponentTypes.h"
#include "game/GamePlay/PickUpComponentTypes.h"
#include "game/UI/PickUpWidgetComponentTypes.h"
#include "game/UI/UIComponentTypes.h"

namespace Tarvik
{

void RegisterGameComponentTypes()
{
    Engine::RegisterPhysicsComponentTypes();
    Engine::RegisterRenderComponentTypes();
    // Each folder keeps its list of kinds behind its own function, so a kind added to a folder
    // listed here needs no change in this function, while a new folder needs both its include and
    // its call.
    GamePlay::RegisterPickUpComponentTypes();
    Core::RegisterFlowComponentTypes();
    Core::RegisterFieldComponentTypes();
    Core::RegisterTrampolineComponentTypes();
    Core::Cars::RegisterCarsComponentTypes();
    Core::Bonuses::RegisterBonusesComponentTypes();
    // The hints over collecting cars and the booster bars that every car template carries.
    UI::RegisterPickUpWidgetComponentTypes();
    UI::RegisterUIComponentTypes();
}

} // namespace Tarvik
