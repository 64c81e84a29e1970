/*
 * Paints small trail and level pictures from ImGui primitives, with shapes given in unit-square
 * coordinates that Square maps into the box. DrawTrailPicture and DrawLevelPicture pick a painter
 * by sprite shape and fall back to pale puffs or the meadow for a shape they do not list. The
 * trail painters place their pieces along the shared curve Sweep, growing from tail to head. The
 * level painters layer a scene from back to front over Sky and rely on DrawLevelPicture's clip to
 * trim what sticks out. Positions and colours are fixed apart from the box and tint, so a picture
 * looks the same whenever it is redrawn.
 */
#include "engine/uidraw/PictureSprites.h"

#include <array>
#include <cmath>

namespace Engine
{
namespace
{

constexpr float PI = 3.14159265f;

/// Unit-square coordinates (y down) in the largest centred square of the box.
struct Square
{
    explicit Square(const ScreenBox& box)
        : side(std::min(box.Width(), box.Height())),
          origin(box.Center().x - side * 0.5f, box.Center().y - side * 0.5f)
    {
    }
    // Coordinates outside 0 to 1 are allowed and land outside the square; the level scenes use
    // this for hills and peaks.
    ImVec2 operator()(float x, float y) const { return {origin.x + x * side, origin.y + y * side}; }
    float Length(float unit) const { return unit * side; }
    // Must stay declared before origin: members are initialised in declaration order, and origin
    // is computed from side. A box of 200 by 100 at (0, 0) gives side 100 and origin (50, 0).
    float side;
    ImVec2 origin;
};

/// A picture colour under the image's tint.
ImU32 Paint(const Color& tint, float r, float g, float b, float a = 1)
{
    return PackColor({r * tint.r, g * tint.g, b * tint.b, a * tint.a});
}

/// A point of the trail's sweep, t = 0 at its tail (lower left) to 1 at its head (upper right).
ImVec2 Sweep(const Square& at, float t, float across = 0)
{
    // Runs from (0.12, 0.80) at t = 0 to (0.88, 0.22) at t = 1. The sine term lifts the middle, so
    // t = 0.5 gives y 0.29 instead of 0.51. The factors 0.6 and 0.8 below form a unit vector, so
    // an across of 0.05 shifts the point by (0.03, 0.04), a distance of 0.05.
    const float x = 0.12f + 0.76f * t;
    const float y = 0.80f - 0.58f * t - 0.22f * std::sin(PI * t);
    // Across the sweep: along the normal of the curve's overall direction.
    return at(x + across * 0.6f, y + across * 0.8f);
}

/// A four-pointed spark: four thin triangles about a bright middle.
void Star(ImDrawList& list, ImVec2 c, float r, ImU32 color)
{
    for (int i = 0; i < 4; ++i)
    {
        // The tips point along the axes. The base corners lie 45 degrees to either side at 0.3 r,
        // so neighbouring triangles share a corner, and the disc of 0.32 r covers those joints.
        const float a = PI * static_cast<float>(i) / 2.0f;
        const float side = PI / 4.0f;
        const ImVec2 tip(c.x + r * std::cos(a), c.y + r * std::sin(a));
        const ImVec2 left(c.x + 0.3f * r * std::cos(a - side), c.y + 0.3f * r * std::sin(a - side));
        const ImVec2 right(c.x + 0.3f * r * std::cos(a + side), c.y + 0.3f * r * std::sin(a + side));
        list.AddTriangleFilled(left, tip, right, color);
    }
    list.AddCircleFilled(c, 0.32f * r, color);
}

void DrawPuffs(ImDrawList& list, const Square& at, const Color& tint, float grey, float alpha)
{
    for (int i = 0; i < 6; ++i)
    {
        const float t = static_cast<float>(i) / 5.0f;
        const float fade = 0.35f + 0.65f * t;
        list.AddCircleFilled(Sweep(at, t), at.Length(0.05f + 0.07f * t),
                             Paint(tint, grey, grey, grey + 0.04f, alpha * fade));
    }
}

void DrawSparks(ImDrawList& list, const Square& at, const Color& tint)
{
    // Fixed offsets to either side of the curve give a scattered look without random numbers,
    // which would make the sparks jump between frames. The first and last are 0, so the trail
    // begins and ends on the curve.
    constexpr std::array<float, 9> ACROSS{0.0f, 0.06f, -0.05f, 0.03f, -0.07f, 0.05f, -0.02f, 0.07f, 0.0f};
    for (std::size_t i = 0; i < ACROSS.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(ACROSS.size() - 1);
        const float r = at.Length(0.035f + 0.07f * t);
        // Green rises from 0.62 at the tail to 0.92 at the head, turning the sparks from orange to
        // yellow.
        Star(list, Sweep(at, t, ACROSS[i]), r, Paint(tint, 1.0f, 0.62f + 0.3f * t, 0.12f));
        list.AddCircleFilled(Sweep(at, t, ACROSS[i]), r * 0.3f, Paint(tint, 1.0f, 0.97f, 0.8f));
    }
}

void DrawBubbles(ImDrawList& list, const Square& at, const Color& tint)
{
    constexpr std::array<float, 7> ACROSS{0.0f, 0.05f, -0.04f, 0.04f, -0.05f, 0.02f, 0.0f};
    for (std::size_t i = 0; i < ACROSS.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(ACROSS.size() - 1);
        const ImVec2 c = Sweep(at, t, ACROSS[i]);
        const float r = at.Length(0.04f + 0.06f * t);
        list.AddCircleFilled(c, r, Paint(tint, 0.55f, 0.85f, 1.0f, 0.45f));
        list.AddCircle(c, r, Paint(tint, 0.75f, 0.95f, 1.0f), 0, at.Length(0.018f));
        // The highlight sits about half a radius up and to the left. With its own radius of 0.22 r
        // it reaches roughly 0.72 r, so it stays inside the rim.
        list.AddCircleFilled(ImVec2(c.x - r * 0.35f, c.y - r * 0.35f), r * 0.22f, Paint(tint, 1, 1, 1));
    }
}

void DrawConfetti(ImDrawList& list, const Square& at, const Color& tint)
{
    constexpr std::array<std::array<float, 3>, 5> COLOURS{{{1.0f, 0.3f, 0.45f},
                                                           {0.3f, 0.8f, 1.0f},
                                                           {1.0f, 0.85f, 0.2f},
                                                           {0.45f, 0.95f, 0.4f},
                                                           {0.75f, 0.45f, 1.0f}}};
    constexpr int PIECES = 14;
    for (int i = 0; i < PIECES; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(PIECES - 1);
        // Sideways offset and rotation are computed from the piece's index alone, so the scatter
        // is irregular but repeatable; the offset stays within 0.08 either way.
        const float across = 0.08f * std::sin(static_cast<float>(i) * 2.3f);
        const ImVec2 c = Sweep(at, t, across);
        const float half = at.Length(0.025f + 0.025f * t);
        const float a = static_cast<float>(i) * 1.1f;
        const float cs = std::cos(a), sn = std::sin(a);
        // Turns a corner by the angle a and then scales it, giving a tilted piece 2 * half long
        // and 1.1 * half wide.
        const auto corner = [&](float u, float v)
        { return ImVec2(c.x + (u * cs - v * sn) * half, c.y + (u * sn + v * cs) * half); };
        // The colours repeat after five pieces, so pieces 0, 5 and 10 match.
        const auto& rgb = COLOURS[static_cast<std::size_t>(i) % COLOURS.size()];
        list.AddQuadFilled(corner(-1.0f, -0.55f), corner(1.0f, -0.55f), corner(1.0f, 0.55f),
                           corner(-1.0f, 0.55f), Paint(tint, rgb[0], rgb[1], rgb[2]));
    }
}

void DrawRainbow(ImDrawList& list, const Square& at, const Color& tint)
{
    constexpr std::array<std::array<float, 3>, 6> BANDS{{{0.95f, 0.25f, 0.3f},
                                                         {1.0f, 0.6f, 0.2f},
                                                         {1.0f, 0.9f, 0.25f},
                                                         {0.35f, 0.85f, 0.4f},
                                                         {0.3f, 0.6f, 1.0f},
                                                         {0.6f, 0.4f, 0.95f}}};
    constexpr int STEPS = 16;
    const float width = 0.035f;
    for (std::size_t band = 0; band < BANDS.size(); ++band)
    {
        // Sixteen steps need seventeen points, as both ends of the curve are included.
        std::array<ImVec2, STEPS + 1> points;
        // Subtracting 2.5 centres the six bands on the curve, with offsets from -0.0875 to 0.0875.
        const float across = (static_cast<float>(band) - 2.5f) * width;
        for (int s = 0; s <= STEPS; ++s)
        {
            points[static_cast<std::size_t>(s)] = Sweep(at, static_cast<float>(s) / STEPS, across);
        }
        const auto& rgb = BANDS[band];
        // Lines are a tenth wider than the band spacing, so neighbouring bands overlap slightly
        // and leave no gaps.
        list.AddPolyline(points.data(), STEPS + 1, Paint(tint, rgb[0], rgb[1], rgb[2]), 0,
                         at.Length(width * 1.1f));
    }
}

void DrawFlames(ImDrawList& list, const Square& at, const Color& tint)
{
    constexpr int FLAMES = 6;
    for (int i = 0; i < FLAMES; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(FLAMES - 1);
        const ImVec2 c = Sweep(at, t);
        const float r = at.Length(0.04f + 0.06f * t);
        // A drop whose point leans back along the trail.
        const ImVec2 tip(c.x - r * 1.6f, c.y - r * 1.9f);
        // The base corners lie on or just inside the disc's edge: (0.7, -0.7) is about 0.99 r from
        // the centre. Drawn in the same colour, triangle and disc read as one drop.
        list.AddTriangleFilled(ImVec2(c.x - r, c.y), ImVec2(c.x + r * 0.7f, c.y - r * 0.7f), tip,
                               Paint(tint, 0.95f, 0.3f, 0.1f));
        list.AddCircleFilled(c, r, Paint(tint, 0.95f, 0.3f, 0.1f));
        // The inner layers go on after the outer one, each smaller and shifted a little towards
        // the tip: orange at 0.65 r, then yellow at 0.32 r.
        list.AddCircleFilled(ImVec2(c.x - r * 0.15f, c.y - r * 0.1f), r * 0.65f,
                             Paint(tint, 1.0f, 0.62f, 0.15f));
        list.AddCircleFilled(ImVec2(c.x - r * 0.25f, c.y - r * 0.15f), r * 0.32f,
                             Paint(tint, 1.0f, 0.92f, 0.45f));
    }
}

/// Sky from top to bottom in two colours, inside a rounded tile.
void Sky(ImDrawList& list, const Square& at, const Color& tint, const Color& top, const Color& bottom)
{
    // Opacity comes from the tint alone; the alpha of the two sky colours is not used.
    const ImU32 a = PackColor({top.r * tint.r, top.g * tint.g, top.b * tint.b, tint.a});
    const ImU32 b = PackColor({bottom.r * tint.r, bottom.g * tint.g, bottom.b * tint.b, tint.a});
    // The corner colours run clockwise from the upper left, so a, a, b, b makes a purely vertical
    // gradient.
    list.AddRectFilledMultiColor(at(0, 0), at(1, 1), a, a, b, b);
}

void DrawMeadow(ImDrawList& list, const Square& at, const Color& tint)
{
    Sky(list, at, tint, {0.55f, 0.82f, 1.0f, 1}, {0.85f, 0.95f, 1.0f, 1});
    list.AddCircleFilled(at(0.8f, 0.2f), at.Length(0.11f), Paint(tint, 1.0f, 0.86f, 0.3f));
    // The hills are large discs centred below the tile, of which only the tops show: 1.25 - 0.58
    // puts this one's crest at 0.67, and the next one's is at 1.3 - 0.6 = 0.7.
    list.AddCircleFilled(at(0.2f, 1.25f), at.Length(0.58f), Paint(tint, 0.36f, 0.72f, 0.34f));
    list.AddCircleFilled(at(0.85f, 1.3f), at.Length(0.6f), Paint(tint, 0.45f, 0.82f, 0.38f));
    for (const auto& [x, y] :
         std::array<std::array<float, 2>, 3>{{{0.3f, 0.84f}, {0.62f, 0.9f}, {0.8f, 0.8f}}})
    {
        list.AddCircleFilled(at(x, y), at.Length(0.035f), Paint(tint, 1.0f, 0.95f, 0.95f));
        list.AddCircleFilled(at(x, y), at.Length(0.015f), Paint(tint, 1.0f, 0.8f, 0.2f));
    }
}

void DrawCanyon(ImDrawList& list, const Square& at, const Color& tint)
{
    Sky(list, at, tint, {1.0f, 0.72f, 0.45f, 1}, {1.0f, 0.9f, 0.7f, 1});
    list.AddQuadFilled(at(0.02f, 1.0f), at(0.1f, 0.62f), at(0.42f, 0.62f), at(0.5f, 1.0f),
                       Paint(tint, 0.72f, 0.33f, 0.18f));
    list.AddQuadFilled(at(0.4f, 1.0f), at(0.52f, 0.7f), at(0.9f, 0.7f), at(1.0f, 1.0f),
                       Paint(tint, 0.85f, 0.45f, 0.22f));
    // The lighter strips span the flat top edges of the two rocks and are 0.04 deep, so they must
    // be drawn after them.
    list.AddRectFilled(at(0.1f, 0.62f), at(0.42f, 0.66f), Paint(tint, 0.9f, 0.55f, 0.3f));
    list.AddRectFilled(at(0.52f, 0.7f), at(0.9f, 0.74f), Paint(tint, 0.98f, 0.65f, 0.38f));
}

void DrawGlacier(ImDrawList& list, const Square& at, const Color& tint)
{
    Sky(list, at, tint, {0.7f, 0.86f, 1.0f, 1}, {0.92f, 0.97f, 1.0f, 1});
    list.AddTriangleFilled(at(-0.05f, 1.0f), at(0.32f, 0.55f), at(0.7f, 1.0f),
                           Paint(tint, 0.55f, 0.75f, 0.92f));
    list.AddTriangleFilled(at(0.35f, 1.0f), at(0.72f, 0.6f), at(1.08f, 1.0f),
                           Paint(tint, 0.66f, 0.84f, 0.97f));
    // Each cap shares its peak's apex and is slightly wider than the slopes beneath it. At y 0.64
    // the left slope is at about x 0.246 while the cap starts at 0.24, so no blue shows along its
    // edge.
    list.AddTriangleFilled(at(0.24f, 0.64f), at(0.32f, 0.55f), at(0.4f, 0.64f), Paint(tint, 1, 1, 1));
    list.AddTriangleFilled(at(0.64f, 0.68f), at(0.72f, 0.6f), at(0.8f, 0.68f), Paint(tint, 1, 1, 1));
}

void DrawLagoon(ImDrawList& list, const Square& at, const Color& tint)
{
    Sky(list, at, tint, {0.5f, 0.85f, 0.95f, 1}, {0.85f, 0.97f, 1.0f, 1});
    list.AddRectFilled(at(0, 0.78f), at(1, 1), Paint(tint, 0.12f, 0.62f, 0.78f));
    list.AddCircleFilled(at(0.66f, 0.86f), at.Length(0.2f), Paint(tint, 0.98f, 0.86f, 0.55f));
    // Nearer water covers the lower half of the sand disc, leaving an island from y 0.66 to 0.86.
    // Drawing it before the sand would show the whole disc.
    list.AddRectFilled(at(0, 0.86f), at(1, 1), Paint(tint, 0.1f, 0.52f, 0.72f));
    list.AddLine(at(0.66f, 0.8f), at(0.7f, 0.6f), Paint(tint, 0.55f, 0.36f, 0.2f), at.Length(0.03f));
    for (const float a : {-0.9f, -0.3f, 0.3f, 0.9f})
    {
        // Fronds fan out from the top of the trunk, with a as the angle from straight up. At 0.9
        // the end lies about 0.125 to the side and 0.04 above the crown.
        list.AddLine(at(0.7f, 0.6f), at(0.7f + 0.16f * std::sin(a), 0.62f - 0.1f * std::cos(a)),
                     Paint(tint, 0.2f, 0.7f, 0.3f), at.Length(0.04f));
    }
}

} // namespace

void DrawTrailPicture(ImDrawList& list, SpriteShape shape, const ScreenBox& box, const Color& tint)
{
    const Square at(box);
    switch (shape)
    {
    case SpriteShape::TrailSparks:
        DrawSparks(list, at, tint);
        break;
    case SpriteShape::TrailBubbles:
        DrawBubbles(list, at, tint);
        break;
    case SpriteShape::TrailSmoke:
        DrawPuffs(list, at, tint, 0.55f, 0.95f);
        break;
    case SpriteShape::TrailConfetti:
        DrawConfetti(list, at, tint);
        break;
    case SpriteShape::TrailRainbow:
        DrawRainbow(list, at, tint);
        break;
    case SpriteShape::TrailFlames:
        DrawFlames(list, at, tint);
        break;
    default:
        // The same puffs as smoke, but nearly white at 0.93 instead of 0.55.
        DrawPuffs(list, at, tint, 0.93f, 0.9f);
        break;
    }
}

void DrawLevelPicture(ImDrawList& list, SpriteShape shape, const ScreenBox& box, const Color& tint)
{
    const Square at(box);
    const float rounding = at.Length(0.08f);
    // The scene is clipped to the tile's square; the rounded rim is drawn over its corners.
    list.PushClipRect(at(0, 0), at(1, 1), true);
    switch (shape)
    {
    case SpriteShape::LevelCanyon:
        DrawCanyon(list, at, tint);
        break;
    case SpriteShape::LevelGlacier:
        DrawGlacier(list, at, tint);
        break;
    case SpriteShape::LevelLagoon:
        DrawLagoon(list, at, tint);
        break;
    default:
        DrawMeadow(list, at, tint);
        break;
    }
    // Popped before the rim is drawn, because the rim's line straddles the edge of the square and
    // the clip would cut off its outer part.
    list.PopClipRect();
    list.AddRect(at(0, 0), at(1, 1), Paint(tint, 1, 1, 1), rounding, 0, at.Length(0.05f));
}

} // namespace Engine
