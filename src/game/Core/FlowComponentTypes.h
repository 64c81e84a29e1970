#pragma once
// Template component kinds of the flow's scene components:
//   { "type": "SoundManager", "audioSourcePrefab": "", "enginePitchMin": 0.8, "enginePitchMax": 1.6,
//     "engineClip": "engine", "clickClip": "click", ..., "winClips": ["win1", "win2"], ... }
//     (every clip field named as in SoundManagerFields; all optional, a missing clip plays silence)
//   { "type": "SoundSource", "loop": false, "volume": 1 }
//   { "type": "FollowCamera" }
//   { "type": "MoveAroundCamera", "followCamera": ".", "difference": [1.2, 0, 0], "extraRotationX": -6,
//     "extraRotationY": -1 }   (followCamera: path to the object with the FollowCamera; all optional)
//   { "type": "SkyColor", "color": "#88CCFF" }

namespace Tarvik::Core
{

/// Registers "SoundManager", "SoundSource", "FollowCamera", "MoveAroundCamera" and "SkyColor". Call once at
/// start-up.
void RegisterFlowComponentTypes();

} // namespace Tarvik::Core
