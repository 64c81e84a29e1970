#pragma once
// The store's trail pictures and the level blocks' tiles: small scenes drawn with draw-list primitives in
// their own colours (a tint multiplies them, so a dimmed image dims the picture).

#include "engine/core/Color.h"
#include "engine/uidraw/CanvasView.h"
#include "engine/uidraw/SpriteShapes.h"

namespace Engine
{

/// Draws one of the Trail* shapes in the largest centred square of the box.
void DrawTrailPicture(ImDrawList& list, SpriteShape shape, const ScreenBox& box, const Color& tint);

/// Draws one of the Level* shapes as a rounded tile filling the largest centred square of the box.
void DrawLevelPicture(ImDrawList& list, SpriteShape shape, const ScreenBox& box, const Color& tint);

} // namespace Engine
