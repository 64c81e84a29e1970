#pragma once
// The interface's sprites, drawn as vector shapes with ImGui draw-list primitives.

#include "engine/core/Color.h"
#include "engine/uidraw/CanvasView.h"

#include <string>

namespace Engine
{

/// A sprite the painter knows how to draw.
enum class SpriteShape
{
    Plain,         ///< no sprite: the rectangle in the image colour
    RoundedButton, ///< rounded rectangle with a darker bottom edge
    RoundedPanel,  ///< flatter rounded rectangle with a thin darker bottom edge
    Circle,        ///< a plain disc
    Coin,          ///< gold disc with a rim
    IconBooster,   ///< lightning bolt
    HandTap,       ///< hand pointing down at a tap ring
    HandSwipe,     ///< hand between left and right arrows
    Car,           ///< a small car seen from the side: the tint paints its body
    Gear,          ///< a cog wheel (settings)
    TrailDefault,  ///< a trail of pale puffs (the store's trail pictures keep their own colours)
    TrailSparks,   ///< a trail of golden sparks
    TrailBubbles,  ///< a trail of bubbles
    TrailSmoke,    ///< a trail of grey smoke
    TrailConfetti, ///< a trail of confetti in many colours
    TrailRainbow,  ///< a rainbow band
    TrailFlames,   ///< a trail of flames
    LevelMeadow,   ///< a level block's tile: green hills under a sunny sky
    LevelCanyon,   ///< a level block's tile: red rock mesas
    LevelGlacier,  ///< a level block's tile: icy peaks
    LevelLagoon,   ///< a level block's tile: an island in blue water
    Trophy,        ///< a cup on a stand: the tint paints the cup, its stand a shade darker
    Rays,          ///< a burst of twelve rays fading out from the centre (behind a winner's trophy)
    Glove,         ///< a red boxing glove (the gloves booster)
    Rocket,        ///< a white rocket (the rocket booster)
    GlovesBadge,   ///< the gloves on an orange round badge (the menu's booster button)
    RocketsBadge,  ///< the rocket on a blue round badge (the menu's booster button)
    StarGold,      ///< a filled gold star (a chosen rating)
    StarEmpty,     ///< an empty grey star (a rating not chosen)
    VideoSign,     ///< a red screen with a play triangle: the reward costs a video
    Unknown,       ///< an unknown name: a rounded rectangle in the image colour
};

/// What the painter needs to know of a sprite besides its drawing.
struct SpriteInfo
{
    SpriteShape shape = SpriteShape::Plain; ///< how it is drawn
    float aspect = 0;                       ///< natural width / height, 0 when it stretches freely
    bool round = false;          ///< its outline is the disc inscribed in the box (radial fills follow it)
    Color base = Color::White(); ///< the colour a white tint shows (a radial fill draws in it)
};

/// The sprite of a name ("" is Plain; an unrecognised name is Unknown).
SpriteInfo FindSprite(const std::string& name);

/// The band of the box that the sprite drawn there with an opaque tint fills wholly, its full width
/// between its rounded corners; an empty box for shapes with see-through parts.
ScreenBox OpaqueBand(SpriteShape shape, const ScreenBox& box);

/// Draws a sprite filling the box, tinted by a colour (straight alpha).
void DrawSprite(ImDrawList& list, SpriteShape shape, const ScreenBox& box, const Color& tint);

/// Packs a colour for ImGui.
ImU32 PackColor(const Color& color);

} // namespace Engine
