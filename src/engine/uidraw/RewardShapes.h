#pragma once
// The drawings of the reward and prompt sprites: the boosters offered for videos, the video sign and the
// rating stars. Each draws into the unit square given by `at` (x right, y down, 0..1).

#include "engine/core/Color.h"
#include "engine/uidraw/CanvasView.h"

#include <functional>

namespace Engine::RewardShapes
{

/// Maps unit-square coordinates into a box.
using UnitPoint = std::function<ImVec2(float x, float y)>;

/// A red boxing glove with a white cuff; side is the square's side in pixels.
void DrawGlove(ImDrawList& list, const UnitPoint& at, float side, const Color& tint);
/// A white rocket with a red nose, blue fins and a flame, flying up and to the right.
void DrawRocket(ImDrawList& list, const UnitPoint& at, float side, const Color& tint);
/// A round badge in a colour with the booster drawn on it.
void DrawBadge(ImDrawList& list, const UnitPoint& at, float side, const Color& badge, const Color& tint,
               bool gloves);
/// A five-pointed star; filled gold, or an empty grey one with a rim.
void DrawStar(ImDrawList& list, const UnitPoint& at, float side, const Color& tint, bool gold);
/// A rounded screen with a play triangle: "this costs a video".
void DrawVideoSign(ImDrawList& list, const UnitPoint& at, float side, const Color& tint);

} // namespace Engine::RewardShapes
