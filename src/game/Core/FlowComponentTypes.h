#pragma once
// Template component kinds of the flow's scene components:
//   { "type": "SoundManager", "audioSourcePrefab": "", "enginePitchMin": 0.8, "enginePitchMax": 1.6,
//     "engineClip": "engine", "clickClip": "click", ..., "winClips": ["win1", "win2"], ... }
//     (every clip field named as in SoundManagerFields; all optional, a missing clip plays silence;
//     "clipGains": { "engine": 0.2, ... } sets a clip's gain by clip name)
//   { "type": "MusicPlayer", "menuMusic": "menu", "levelMusic": ["meadow", ...], "volume": 0.35,
//     "duckVolume": 0.3, "fadeTime": 0.8, "duckTime": 0.25 }   (fields of MusicPlayerFields, all optional)
//   { "type": "SoundSource", "loop": false, "volume": 1 }
//   { "type": "FollowCamera" }
//   { "type": "MoveAroundCamera", "followCamera": ".", "difference": [1.2, 0, 0], "extraRotationX": -6,
//     "extraRotationY": -1 }   (followCamera: path to the object with the FollowCamera; all optional)
//   { "type": "SkyColor", "color": "#88CCFF" }

namespace Tarvik::Core
{

/// Registers "SoundManager", "MusicPlayer", "SoundSource", "FollowCamera", "MoveAroundCamera" and "SkyColor".
/// Call once at start-up.
void RegisterFlowComponentTypes();

} // namespace Tarvik::Core
