#pragma once
// Template component kinds of the boosters; the rocket kinds are listed in RocketComponentTypes.h, "PickUp"
// in game/GamePlay/PickUpComponentTypes.h, and the hint and booster bar kinds ("Slider",
// "RadialProgressBar", "HintsView") in game/UI/PickUpWidgetComponentTypes.h.

namespace Tarvik::Core::Bonuses
{

/// Registers the booster kinds (the rockets', the pickups', the hints' and the booster bars' included) with
/// the template component types. Call once at start-up.
void RegisterBonusesComponentTypes();

} // namespace Tarvik::Core::Bonuses
