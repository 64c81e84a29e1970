#pragma once
// Template component kinds of the flow's scene components:
//   { "type": "SoundManager", "audioSourcePrefab": "", "enginePitchMin": 0.8, "enginePitchMax": 1.6,
//     "engineClip": "engine", "clickClip": "click", ..., "winClips": ["win1", "win2"], ... }
//     (every clip field named as in SoundManagerSettings; all optional, a missing clip plays silence)
//   { "type": "SoundSource", "loop": false, "volume": 1 }
//   { "type": "FollowCamera" }

namespace Tarvik::Core
{

/// Registers "SoundManager", "SoundSource" and "FollowCamera". Call once at start-up.
void RegisterFlowComponentTypes();

} // namespace Tarvik::Core
