#pragma once
// Template component kinds of the boosters:
//   { "type": "RocketLauncher", "spawnPositionsRoot": "SpawnPositions" }   (a path inside the instance)

namespace Tarvik::Core::Bonuses
{

/// Registers "RocketLauncher" with the template component types. Call once at start-up.
void RegisterBonusesComponentTypes();

} // namespace Tarvik::Core::Bonuses
