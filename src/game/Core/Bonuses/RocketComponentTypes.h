#pragma once
// Template component kinds of the rockets:
//   { "type": "RocketLauncher", "spawnPositionsRoot": "SpawnPositions" }   (a path inside the instance)
//   { "type": "Rocket", "outsideExplosionVFX": "RocketSelfDestructEffect", "durationOutsideExplosionVFX": 1,
//     "hitVFX": "RocketHitEffect", "durationHitVFX": 1, "trail": "Trail" }
// The two effects are template names ("" for none; durations in seconds, optional, 1 by default); "trail"
// is an optional path inside the instance to an object with a ParticleEffect that plays while flying.

namespace Tarvik::Core::Bonuses
{

/// Registers "RocketLauncher" and "Rocket" with the template component types. Call once at start-up
/// (RegisterBonusesComponentTypes does).
void RegisterRocketComponentTypes();

} // namespace Tarvik::Core::Bonuses
