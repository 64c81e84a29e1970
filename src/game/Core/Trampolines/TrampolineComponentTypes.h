#pragma once
// Template component kinds of the trampolines:
//   { "type": "Trampoline", "jumpCollider": "Ramp", "boundCollider": "Body", "pickUpsRoot": "PickUps",
//     "hexagonLayer": 8, "checkFloorPeriod": 0.5, "checkFloorRadius": 0.6, "dropDistance": 4, "dropTime": 1.5
//     }
// jumpCollider, boundCollider and pickUpsRoot are object paths inside the instance ("." is the root);
// pickUpsRoot may be left out. Periods and times are seconds, distances and radii world units.
//   { "type": "ShockWave", "meshRenderer": "Ring", "hitRadius": 1, "carLayer": 13 }
// meshRenderer is the object of the ring's renderer (optional); hitRadius the reach at scale 1 in world
// units (default 1); carLayer the layer searched for cars (default -1: every layer).

namespace Tarvik::Core
{

/// Registers the "Trampoline" and "ShockWave" component kinds. Call once at start-up, before the templates
/// are loaded.
void RegisterTrampolineComponentTypes();

} // namespace Tarvik::Core
