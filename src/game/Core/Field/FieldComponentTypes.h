#pragma once
// Template component kinds of the field:
//   { "type": "Hexagon", "renderer": "View" }   (renderer: path of the object whose MeshRenderer draws the
//                                                tile, inside the instance; optional, default the tile
//                                                itself)

namespace Tarvik::Core
{

/// Registers the "Hexagon" component kind. Call once at start-up, before the templates are loaded.
void RegisterFieldComponentTypes();

} // namespace Tarvik::Core
