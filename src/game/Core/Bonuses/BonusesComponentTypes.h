#pragma once
// Template component kinds of the boosters; the rocket kinds are listed in RocketComponentTypes.h. The
// pickups' kind ("PickUp") is registered by the pickups' folder, the hint and booster bar kinds by the
// interface's; game/GameComponentTypes.h registers them all.

namespace Tarvik::Core::Bonuses
{

/// Registers the rocket kinds with the template component types (part of RegisterGameComponentTypes).
void RegisterBonusesComponentTypes();

} // namespace Tarvik::Core::Bonuses
