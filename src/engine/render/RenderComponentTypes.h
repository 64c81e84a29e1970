#pragma once
// Template component kinds of the render layer:
//   { "type": "MeshRenderer", "mesh": { "shape": "HexagonPrism", "size": [2, 0.6, 2], "segments": 6 },
//     "material": { "name": "Tile", "color": "#FFFFFF", "texture": "TileGradient", "offset": [0, 0.9],
//                   "scale": [1, 1], "emission": [0, 0, 0], "smoothness": 0.3 },
//     "castsShadow": false, "visible": true }
//   { "type": "ParticleEffect", "style": "Puff", "colorOverLifetime": { gradient }, "startSize": 0.3, ... }
//   { "type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 500, "clearColor": "#88CCFF" }
//   { "type": "TextMesh", "text": "", "color": "#FFFFFF", "size": 0.4, "minScreenHeight": 0,
//     "maxScreenHeight": 0 }
//   { "type": "WorldBadge", "size": 0.6, "minScreenSize": 18, "maxScreenSize": 56 }
// Every instance of a template shares the template's materials.

namespace Engine
{

/// Registers "MeshRenderer", "ParticleEffect", "Camera", "TextMesh" and "WorldBadge". Call once at start-up.
void RegisterRenderComponentTypes();

} // namespace Engine
