/*
 * Turns sprite names into shapes and draws those shapes with ImGui primitives instead of textures.
 * A caller looks a name up with FindSprite, then passes the shape to DrawSprite, which paints it
 * itself or hands it to the picture and reward drawings. OpaqueBand answers from the same rounding
 * constants which part of a box a shape fills completely, so it has to change together with the
 * drawing code. Most drawings work in unit coordinates that UnitSquare maps to pixels, and each
 * one paints from back to front.
 */
#include "engine/uidraw/SpriteShapes.h"

#include "engine/uidraw/PictureSprites.h"
#include "engine/uidraw/RewardShapes.h"

#include <array>
#include <cmath>

namespace Engine
{
namespace
{

// One row of the lookup table. The name is a bare pointer, so it should point at a string literal
// or something else that lives as long as the table.
struct NamedSprite
{
    const char* name;
    SpriteInfo info;
};

/// Corner roundings of the rounded sprites, shares of the box's shorter side.
constexpr float BUTTON_ROUNDING = 0.3f;
// Used both for drawing and for the opaque band; as a share of the shorter side, a 400 by 200
// panel gets corners of 16.
constexpr float PANEL_ROUNDING = 0.08f;
constexpr float UNKNOWN_ROUNDING = 0.2f;

// The coin's own colours for face, rim and inner ring; each is multiplied by the tint when drawn.
constexpr Color GOLD{1.0f, 0.78f, 0.18f, 1};
constexpr Color GOLD_RIM{0.80f, 0.52f, 0.08f, 1};
constexpr Color GOLD_SHINE{1.0f, 0.92f, 0.55f, 1};

// The size must match the number of rows. With too few rows the remaining entries would have a
// null name, which FindSprite would then compare with a string; with too many the code does not
// compile.
const std::array<NamedSprite, 29> SPRITES{{
    {"RoundedButton", {SpriteShape::RoundedButton, 0, false, Color::White()}},
    {"RoundedPanel", {SpriteShape::RoundedPanel, 0, false, Color::White()}},
    {"Circle", {SpriteShape::Circle, 1, true, Color::White()}},
    {"Coin", {SpriteShape::Coin, 1, true, GOLD}},
    {"Icon_Booster", {SpriteShape::IconBooster, 1, false, Color::White()}},
    {"HandTap", {SpriteShape::HandTap, 1, false, Color::White()}},
    {"HandSwipe", {SpriteShape::HandSwipe, 1, false, Color::White()}},
    {"Car", {SpriteShape::Car, 1, false, Color::White()}},
    {"Gear", {SpriteShape::Gear, 1, false, Color::White()}},
    {"TrailIcon_Default", {SpriteShape::TrailDefault, 1, false, Color::White()}},
    {"TrailIcon_Sparks", {SpriteShape::TrailSparks, 1, false, Color::White()}},
    {"TrailIcon_Bubbles", {SpriteShape::TrailBubbles, 1, false, Color::White()}},
    {"TrailIcon_Smoke", {SpriteShape::TrailSmoke, 1, false, Color::White()}},
    {"TrailIcon_Confetti", {SpriteShape::TrailConfetti, 1, false, Color::White()}},
    {"TrailIcon_Rainbow", {SpriteShape::TrailRainbow, 1, false, Color::White()}},
    {"TrailIcon_Flames", {SpriteShape::TrailFlames, 1, false, Color::White()}},
    {"Icon_Meadow", {SpriteShape::LevelMeadow, 1, false, Color::White()}},
    {"Icon_Canyon", {SpriteShape::LevelCanyon, 1, false, Color::White()}},
    {"Icon_Glacier", {SpriteShape::LevelGlacier, 1, false, Color::White()}},
    {"Icon_Lagoon", {SpriteShape::LevelLagoon, 1, false, Color::White()}},
    {"Trophy", {SpriteShape::Trophy, 1, false, Color::White()}},
    {"Rays", {SpriteShape::Rays, 1, true, Color::White()}},
    {"BoosterOffer_Gloves", {SpriteShape::Glove, 1, false, Color::White()}},
    {"BoosterOffer_Rockets", {SpriteShape::Rocket, 1, false, Color::White()}},
    {"Booster_Gloves", {SpriteShape::GlovesBadge, 1, true, Color::White()}},
    {"Booster_Rockets", {SpriteShape::RocketsBadge, 1, true, Color::White()}},
    {"StarGold", {SpriteShape::StarGold, 1, false, Color::White()}},
    {"StarEmpty", {SpriteShape::StarEmpty, 1, false, Color::White()}},
    {"VideoSign", {SpriteShape::VideoSign, 1, false, Color::White()}},
}};

// Shade darkens only the colour channels and leaves alpha alone, so a shaded part stays as opaque
// as the rest. A tint channel of 0.5 on a white base with shade 0.68 gives 0.34.
Color Tinted(const Color& base, const Color& tint, float shade = 1)
{
    return {base.r * tint.r * shade, base.g * tint.g * shade, base.b * tint.b * shade, base.a * tint.a};
}

/// Maps unit-square coordinates (y down) into the largest centred square of the box.
struct UnitSquare
{
    // For a box from (0, 0) to (200, 100) the side is 100 and the origin (50, 0), so the unit
    // point (0.5, 0.5) maps to (100, 50), the middle of the box.
    explicit UnitSquare(const ScreenBox& box)
        : side(std::min(box.Width(), box.Height())),
          origin(box.Center().x - side * 0.5f, box.Center().y - side * 0.5f)
    {
    }
    ImVec2 operator()(float x, float y) const { return {origin.x + x * side, origin.y + y * side}; }
    // Has to stay declared before origin: members are initialised in declaration order, and origin
    // is computed from side.
    float side;
    ImVec2 origin;
};

// Draws a darker rounded rectangle over the whole box and a face in the tint that stops short of
// the bottom, so the strip left over looks like the thickness of a raised plate.
void DrawRaisedRect(ImDrawList& list, const ScreenBox& box, const Color& tint, float roundingShare,
                    float edgeShare)
{
    const float shortSide = std::min(box.Width(), box.Height());
    const float rounding = shortSide * roundingShare;
    // At least one pixel, so that small boxes keep a visible edge: a panel 20 high would get only
    // 0.5 from its share of 0.025, while a button 60 high gets 5.4 from 0.09.
    const float edge = std::max(1.0f, box.Height() * edgeShare);
    const ImU32 shadow = PackColor(Tinted(Color::White(), tint, 0.68f));
    const ImVec2 faceMax(box.max.x, box.max.y - edge);
    // An opaque face hides the shadow beneath it, so no clipping is needed. The shadow then fills
    // the box down to its bottom, which OpaqueBand relies on.
    if (tint.a >= 1)
    {
        list.AddRectFilled(box.min, box.max, shadow, rounding);
    }
    else
    {
        // A see-through face must not show the edge through itself, so the edge only fills below it.
        list.PushClipRect(ImVec2(box.min.x, faceMax.y), box.max, true);
        // Still the full box rather than just the strip, so the bottom corners keep the same
        // rounding; the clip lets only the part below the face through.
        list.AddRectFilled(box.min, box.max, shadow, rounding);
        // Every push needs its pop, or whatever is drawn next into this list would stay clipped to
        // the strip.
        list.PopClipRect();
    }
    list.AddRectFilled(box.min, faceMax, PackColor(tint), rounding);
}

/// The body in the tint, a lighter cabin, dark windows and tyres that keep their colours under any tint.
void DrawCar(ImDrawList& list, const UnitSquare& at, const Color& tint)
{
    // Only the alpha of the tint reaches glass, tyres and hubs, so they fade with the car but do
    // not change hue.
    const ImU32 body = PackColor(tint);
    const ImU32 cabin = PackColor(Tinted(Color::White(), tint, 0.82f));
    const ImU32 glass = PackColor({0.62f, 0.84f, 0.95f, tint.a});
    const ImU32 tyre = PackColor({0.12f, 0.12f, 0.14f, tint.a});
    const ImU32 hub = PackColor({0.78f, 0.78f, 0.8f, tint.a});
    list.AddRectFilled(at(0.26f, 0.30f), at(0.72f, 0.56f), cabin, at.side * 0.10f);
    list.AddRectFilled(at(0.32f, 0.35f), at(0.47f, 0.52f), glass, at.side * 0.04f);
    list.AddRectFilled(at(0.51f, 0.35f), at(0.66f, 0.52f), glass, at.side * 0.04f);
    // Drawn after the cabin and overlapping it from 0.50 to 0.56, which hides the cabin's rounded
    // lower corners.
    list.AddRectFilled(at(0.06f, 0.50f), at(0.94f, 0.74f), body, at.side * 0.10f);
    for (const float x : {0.25f, 0.75f})
    {
        list.AddCircleFilled(at(x, 0.75f), at.side * 0.12f, tyre);
        list.AddCircleFilled(at(x, 0.75f), at.side * 0.05f, hub);
    }
}

/// Eight teeth round a ring with a hole.
void DrawGear(ImDrawList& list, const UnitSquare& at, ImU32 color)
{
    constexpr int TEETH = 8;
    constexpr float PI = 3.14159265f;
    for (int i = 0; i < TEETH; ++i)
    {
        // Teeth are 45 degrees apart, starting to the right; with y down they follow each other
        // clockwise.
        const float a = 2 * PI * static_cast<float>(i) / TEETH;
        const float c = std::cos(a);
        const float s = std::sin(a);
        const float w = 0.09f;
        // Along runs outwards from the gear's centre and across runs at right angles to it, so one
        // set of tooth corners serves all directions.
        const auto point = [&](float along, float across)
        { return at(0.5f + c * along - s * across, 0.5f + s * along + c * across); };
        list.AddQuadFilled(point(0.22f, -w), point(0.46f, -w * 0.8f), point(0.46f, w * 0.8f), point(0.22f, w),
                           color);
    }
    // The stroke is centred on its radius, so the ring covers 0.17 to 0.31. That hides the tooth
    // roots at 0.22 and leaves a hole of radius 0.17.
    list.AddCircle(at(0.5f, 0.5f), at.side * 0.24f, color, 0, at.side * 0.14f);
}

// Finger, palm and thumb are overlapping rounded rectangles in one colour. The shift dy is in unit
// coordinates, negative upwards, and moves all three together.
void DrawHand(ImDrawList& list, const UnitSquare& at, ImU32 color, float dy)
{
    list.AddRectFilled(at(0.42f, 0.30f + dy), at(0.58f, 0.70f + dy), color, at.side * 0.08f);
    list.AddRectFilled(at(0.32f, 0.56f + dy), at(0.80f, 0.96f + dy), color, at.side * 0.12f);
    list.AddRectFilled(at(0.22f, 0.60f + dy), at(0.36f, 0.80f + dy), color, at.side * 0.07f);
}

/// A bowl with two handles on a stem and a stand.
void DrawTrophy(ImDrawList& list, const UnitSquare& at, const Color& tint)
{
    const ImU32 cup = PackColor(tint);
    const ImU32 stand = PackColor(Tinted(Color::White(), tint, 0.72f));
    const ImU32 shine = PackColor({1, 1, 1, tint.a * 0.45f});
    for (const float x : {0.22f, 0.78f})
    {
        // The handles are whole rings drawn first; the bowl then covers their inner sides and only
        // the outer loops remain.
        list.AddCircle(at(x, 0.34f), at.side * 0.12f, cup, 0, at.side * 0.06f);
    }
    // The bowl: the lower half of a disc under a flat rim.
    list.PathArcTo(at(0.5f, 0.16f), at.side * 0.30f, 0.0f, 3.14159265f, 16);
    // With y down, the angles 0 to pi run through the bottom of the disc. Filling also clears the
    // path, so the next shape starts with an empty one.
    list.PathFillConvex(cup);
    list.AddRectFilled(at(0.18f, 0.10f), at(0.82f, 0.18f), cup, at.side * 0.03f);
    list.AddRectFilled(at(0.30f, 0.20f), at(0.38f, 0.36f), shine, at.side * 0.03f);
    // Starts at 0.44, a little above the bowl's lowest point at 0.46, so no gap opens between bowl
    // and stem.
    list.AddRectFilled(at(0.45f, 0.44f), at(0.55f, 0.70f), stand);
    list.AddRectFilled(at(0.30f, 0.70f), at(0.70f, 0.80f), stand, at.side * 0.03f);
    list.AddRectFilled(at(0.24f, 0.80f), at(0.76f, 0.92f), cup, at.side * 0.04f);
}

/// Twelve wedges from the centre out, each fading towards its tip.
void DrawRays(ImDrawList& list, const UnitSquare& at, const Color& tint)
{
    constexpr int RAYS = 12;
    constexpr float PI = 3.14159265f;
    const ImVec2 c = at(0.5f, 0.5f);
    const float r = at.side * 0.5f;
    const ImU32 inner = PackColor(tint);
    // The same colour with zero alpha, so a wedge fades out without darkening on the way.
    const ImU32 outer = PackColor({tint.r, tint.g, tint.b, 0});
    // Vertices written by hand still sample the font texture; its white pixel leaves their colours
    // unchanged.
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    for (int i = 0; i < RAYS; ++i)
    {
        const float a = 2 * PI * static_cast<float>(i) / RAYS;
        // Wedges start 30 degrees apart and each takes 45 percent of that, 13.5 degrees, so the
        // gaps are slightly wider than the rays.
        const float half = PI / RAYS * 0.45f;
        const ImVec2 p1(c.x + r * std::cos(a - half), c.y + r * std::sin(a - half));
        const ImVec2 p2(c.x + r * std::cos(a + half), c.y + r * std::sin(a + half));
        // Room for three indices and three vertices must be reserved before they are written. Each
        // PrimVtx call adds one of both, so the counts have to match the three calls below.
        list.PrimReserve(3, 3);
        list.PrimVtx(c, uv, inner);
        list.PrimVtx(p1, uv, outer);
        list.PrimVtx(p2, uv, outer);
    }
}

} // namespace

// ImGui clamps each channel to 0..1 before rounding it to eight bits, so a tint above 1 cannot
// spill into the neighbouring channel.
ImU32 PackColor(const Color& color)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

// Compares names exactly, including case, in table order. An empty name gets the default info,
// while a name not in the table gets the Unknown shape, which is still drawn as a rounded plate
// and so stays visible on screen.
SpriteInfo FindSprite(const std::string& name)
{
    if (name.empty())
    {
        return {};
    }
    for (const NamedSprite& sprite : SPRITES)
    {
        if (name == sprite.name)
        {
            return sprite.info;
        }
    }
    return {SpriteShape::Unknown, 0, false, Color::White()};
}

// Holds only for a fully opaque tint, which the caller has to check, because no colour is passed
// in.
ScreenBox OpaqueBand(SpriteShape shape, const ScreenBox& box)
{
    float rounding = 0;
    switch (shape)
    {
    case SpriteShape::Plain:
        return box;
    case SpriteShape::RoundedButton:
        rounding = BUTTON_ROUNDING;
        break;
    case SpriteShape::RoundedPanel:
        rounding = PANEL_ROUNDING;
        break;
    case SpriteShape::Unknown:
        rounding = UNKNOWN_ROUNDING;
        break;
    default:
        // Other shapes leave parts of their box open, so they report a box without area. A newly
        // added shape also lands here until it gets a case of its own.
        return {box.min, box.min};
    }
    // Only the corners are cut: between the top and the bottom roundings the shape fills its width.
    const float inset = std::min(box.Width(), box.Height()) * rounding;
    // A button of 400 by 200 has an inset of 60, so the band runs the full width from 60 to 140
    // below its top. As the inset is taken from the shorter side and stays below half of it, the
    // band keeps some height.
    return {{box.min.x, box.min.y + inset}, {box.max.x, box.max.y - inset}};
}

// Plates stretch over the whole box, while round shapes and icons keep their proportions in the
// centred square. There is no default case, so a shape without one draws nothing.
void DrawSprite(ImDrawList& list, SpriteShape shape, const ScreenBox& box, const Color& tint)
{
    const ImU32 color = PackColor(tint);
    const UnitSquare at(box);
    switch (shape)
    {
    case SpriteShape::Plain:
        list.AddRectFilled(box.min, box.max, color);
        break;
    case SpriteShape::RoundedButton:
        DrawRaisedRect(list, box, tint, BUTTON_ROUNDING, 0.09f);
        break;
    case SpriteShape::RoundedPanel:
        DrawRaisedRect(list, box, tint, PANEL_ROUNDING, 0.025f);
        break;
    case SpriteShape::Unknown:
        list.AddRectFilled(box.min, box.max, color, std::min(box.Width(), box.Height()) * UNKNOWN_ROUNDING);
        break;
    case SpriteShape::Circle:
        list.AddCircleFilled(box.Center(), at.side * 0.5f, color, 0);
        break;
    case SpriteShape::Coin:
        list.AddCircleFilled(box.Center(), at.side * 0.5f, PackColor(Tinted(GOLD_RIM, tint)), 0);
        // Smaller discs go over larger ones: the face leaves a rim of 0.10 of the side, and the
        // shine ring lies within the face.
        list.AddCircleFilled(box.Center(), at.side * 0.40f, PackColor(Tinted(GOLD, tint)), 0);
        list.AddCircle(box.Center(), at.side * 0.29f, PackColor(Tinted(GOLD_SHINE, tint)), 0,
                       at.side * 0.05f);
        break;
    case SpriteShape::IconBooster:
        list.AddTriangleFilled(at(0.62f, 0.04f), at(0.20f, 0.58f), at(0.56f, 0.58f), color);
        // The two triangles overlap between 0.42 and 0.58, which joins them into one zigzag bolt.
        list.AddTriangleFilled(at(0.44f, 0.42f), at(0.80f, 0.42f), at(0.38f, 0.96f), color);
        break;
    case SpriteShape::HandTap:
        list.AddCircle(at(0.5f, 0.2f), at.side * 0.11f, color, 0, at.side * 0.035f);
        // The outer ring has half the inner one's alpha, so the tap seems to fade as it spreads.
        list.AddCircle(at(0.5f, 0.2f), at.side * 0.19f, PackColor({tint.r, tint.g, tint.b, tint.a * 0.5f}), 0,
                       at.side * 0.025f);
        DrawHand(list, at, color, 0);
        break;
    case SpriteShape::HandSwipe:
        list.AddTriangleFilled(at(0.02f, 0.16f), at(0.16f, 0.04f), at(0.16f, 0.28f), color);
        list.AddTriangleFilled(at(0.98f, 0.16f), at(0.84f, 0.28f), at(0.84f, 0.04f), color);
        list.AddLine(at(0.14f, 0.16f), at(0.86f, 0.16f), color, at.side * 0.05f);
        // Raised by 0.04, which puts the fingertip at 0.26, close under the arrow line at 0.16.
        DrawHand(list, at, color, -0.04f);
        break;
    case SpriteShape::Car:
        DrawCar(list, at, tint);
        break;
    case SpriteShape::Gear:
        DrawGear(list, at, color);
        break;
    case SpriteShape::TrailDefault:
    case SpriteShape::TrailSparks:
    case SpriteShape::TrailBubbles:
    case SpriteShape::TrailSmoke:
    case SpriteShape::TrailConfetti:
    case SpriteShape::TrailRainbow:
    case SpriteShape::TrailFlames:
        // Gets the box instead of the unit mapping, because the picture functions find the centred
        // square themselves.
        DrawTrailPicture(list, shape, box, tint);
        break;
    case SpriteShape::LevelMeadow:
    case SpriteShape::LevelCanyon:
    case SpriteShape::LevelGlacier:
    case SpriteShape::LevelLagoon:
        DrawLevelPicture(list, shape, box, tint);
        break;
    case SpriteShape::Trophy:
        DrawTrophy(list, at, tint);
        break;
    case SpriteShape::Rays:
        DrawRays(list, at, tint);
        break;
    case SpriteShape::Glove:
        // The mapping is converted to a std::function, which no longer exposes its side, so the
        // side is passed separately.
        RewardShapes::DrawGlove(list, at, at.side, tint);
        break;
    case SpriteShape::Rocket:
        RewardShapes::DrawRocket(list, at, at.side, tint);
        break;
    case SpriteShape::GlovesBadge:
        RewardShapes::DrawBadge(list, at, at.side, {1.0f, 0.66f, 0.12f, 1}, tint, true);
        break;
    case SpriteShape::RocketsBadge:
        RewardShapes::DrawBadge(list, at, at.side, {0.36f, 0.56f, 0.98f, 1}, tint, false);
        break;
    case SpriteShape::StarGold:
    case SpriteShape::StarEmpty:
        RewardShapes::DrawStar(list, at, at.side, tint, shape == SpriteShape::StarGold);
        break;
    case SpriteShape::VideoSign:
        RewardShapes::DrawVideoSign(list, at, at.side, tint);
        break;
    }
}

} // namespace Engine
