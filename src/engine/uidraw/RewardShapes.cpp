/*
 * Paints small flat-coloured pictures into an ImGui draw list, back to front, so later shapes hide
 * parts of earlier ones. Positions go through the caller's unit-square mapping, while radii and
 * line widths are shares of the separate side value; the two must describe the same square or
 * outlines and strokes no longer fit each other. The badge reuses the glove and the rocket by
 * handing them a mapping that shrinks the square.
 */
#include "engine/uidraw/RewardShapes.h"

#include "engine/uidraw/SpriteShapes.h"

#include <array>
#include <cmath>

namespace Engine::RewardShapes
{
namespace
{

constexpr float PI = 3.14159265f;

// Alpha is multiplied like the colour channels, so a tint alpha of 0.5 makes an opaque base half
// see-through.
ImU32 Tint(const Color& base, const Color& tint)
{
    return PackColor({base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
}

} // namespace

void DrawGlove(ImDrawList& list, const UnitPoint& at, float side, const Color& tint)
{
    const ImU32 red = Tint({0.89f, 0.20f, 0.22f, 1}, tint);
    const ImU32 dark = Tint({0.62f, 0.10f, 0.13f, 1}, tint);
    const ImU32 shine = Tint({1.0f, 0.55f, 0.52f, 1}, tint);
    const ImU32 cuff = Tint({0.96f, 0.96f, 0.98f, 1}, tint);
    const ImU32 lace = Tint({0.70f, 0.72f, 0.78f, 1}, tint);
    // The fist, its shadow below, then the thumb on the left.
    list.AddRectFilled(at(0.22f, 0.14f), at(0.84f, 0.70f), dark, side * 0.24f);
    // The red fist ends at 0.64 and the dark one under it at 0.70, which leaves a shadow strip of
    // 0.06 below.
    list.AddRectFilled(at(0.22f, 0.10f), at(0.84f, 0.64f), red, side * 0.24f);
    list.AddCircleFilled(at(0.24f, 0.50f), side * 0.13f, dark, 0);
    // Slightly smaller than the dark disc and shifted up and right, so a dark rim shows at the
    // thumb's lower left.
    list.AddCircleFilled(at(0.25f, 0.47f), side * 0.12f, red, 0);
    list.AddLine(at(0.40f, 0.38f), at(0.72f, 0.38f), dark, side * 0.03f);
    list.AddCircleFilled(at(0.62f, 0.22f), side * 0.06f, shine, 0);
    // The cuff.
    list.AddRectFilled(at(0.30f, 0.66f), at(0.78f, 0.90f), cuff, side * 0.06f);
    list.AddLine(at(0.30f, 0.76f), at(0.78f, 0.76f), lace, side * 0.025f);
}

void DrawRocket(ImDrawList& list, const UnitPoint& at, float side, const Color& tint)
{
    // Drawn upright around (0.5, 0.5), then turned 40 degrees to the right.
    const float angle = 40.0f * PI / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const auto p = [&](float x, float y)
    {
        // Rotates about the centre; with y down a positive angle turns clockwise. The nose tip
        // (0.50, 0.02) lands near (0.81, 0.13), and the flame tip, drawn at y 1.02, comes back
        // inside the square near (0.17, 0.90).
        const float dx = x - 0.5f;
        const float dy = y - 0.5f;
        return at(0.5f + dx * c - dy * s, 0.5f + dx * s + dy * c);
    };
    const ImU32 body = Tint({0.95f, 0.95f, 0.97f, 1}, tint);
    const ImU32 shade = Tint({0.74f, 0.76f, 0.82f, 1}, tint);
    const ImU32 nose = Tint({0.91f, 0.26f, 0.24f, 1}, tint);
    const ImU32 fin = Tint({0.20f, 0.50f, 0.92f, 1}, tint);
    const ImU32 glass = Tint({0.45f, 0.78f, 0.98f, 1}, tint);
    const ImU32 flame = Tint({1.0f, 0.70f, 0.15f, 1}, tint);
    const ImU32 flameCore = Tint({1.0f, 0.93f, 0.55f, 1}, tint);
    list.AddTriangleFilled(p(0.40f, 0.80f), p(0.60f, 0.80f), p(0.50f, 1.02f), flame);
    list.AddTriangleFilled(p(0.45f, 0.80f), p(0.55f, 0.80f), p(0.50f, 0.93f), flameCore);
    list.AddTriangleFilled(p(0.36f, 0.56f), p(0.36f, 0.80f), p(0.20f, 0.82f), fin);
    list.AddTriangleFilled(p(0.64f, 0.56f), p(0.64f, 0.80f), p(0.80f, 0.82f), fin);
    list.AddQuadFilled(p(0.36f, 0.30f), p(0.64f, 0.30f), p(0.64f, 0.80f), p(0.36f, 0.80f), body);
    list.AddQuadFilled(p(0.55f, 0.30f), p(0.64f, 0.30f), p(0.64f, 0.80f), p(0.55f, 0.80f), shade);
    list.AddTriangleFilled(p(0.36f, 0.31f), p(0.64f, 0.31f), p(0.50f, 0.02f), nose);
    list.AddCircleFilled(p(0.50f, 0.45f), side * 0.075f, shade, 0);
    list.AddCircleFilled(p(0.50f, 0.45f), side * 0.055f, glass, 0);
}

void DrawBadge(ImDrawList& list, const UnitPoint& at, float side, const Color& badge, const Color& tint,
               bool gloves)
{
    const Color rim{badge.r * 0.72f, badge.g * 0.72f, badge.b * 0.72f, badge.a};
    list.AddCircleFilled(at(0.5f, 0.5f), side * 0.5f, Tint(rim, tint), 0);
    // The face sits 0.03 higher than the rim disc and is smaller, so the rim shows 0.07 wide at
    // the bottom but only 0.01 at the top.
    list.AddCircleFilled(at(0.5f, 0.47f), side * 0.46f, Tint(badge, tint), 0);
    // Maps the unit square to x 0.16..0.84 and y 0.12..0.80. The side passed on shrinks by the
    // same 0.68, so radii and strokes scale with the positions.
    const auto inner = [&](float x, float y) { return at(0.16f + x * 0.68f, 0.12f + y * 0.68f); };
    if (gloves)
    {
        DrawGlove(list, inner, side * 0.68f, tint);
    }
    else
    {
        DrawRocket(list, inner, side * 0.68f, tint);
    }
}

void DrawStar(ImDrawList& list, const UnitPoint& at, float side, const Color& tint, bool gold)
{
    std::array<ImVec2, 10> points{};
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Even indices are tips, odd ones valleys, 36 degrees apart from straight up. The centre
        // is at 0.54 because the top tip reaches 0.49 above it but the lower tips only about 0.40
        // below.
        const float radius = i % 2 == 0 ? 0.49f : 0.21f;
        const float a = -PI / 2 + static_cast<float>(i) * PI / 5;
        points[i] = at(0.5f + radius * std::cos(a), 0.54f + radius * std::sin(a));
    }
    const ImU32 fill = gold ? Tint({1.0f, 0.80f, 0.18f, 1}, tint) : Tint({0.36f, 0.40f, 0.52f, 1}, tint);
    const ImU32 rim = gold ? Tint({0.86f, 0.55f, 0.06f, 1}, tint) : Tint({0.58f, 0.62f, 0.74f, 1}, tint);
    // The star is concave: fan it out from its centre, one triangle per point and its two valleys.
    const ImVec2 centre = at(0.5f, 0.54f);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Ten triangles in all; the modulo joins the last valley back to the first tip.
        list.AddTriangleFilled(centre, points[i], points[(i + 1) % points.size()], fill);
    }
    list.AddPolyline(points.data(), static_cast<int>(points.size()), rim, ImDrawFlags_Closed, side * 0.04f);
}

void DrawVideoSign(ImDrawList& list, const UnitPoint& at, float side, const Color& tint)
{
    list.AddRectFilled(at(0.04f, 0.16f), at(0.96f, 0.84f), Tint({0.93f, 0.27f, 0.33f, 1}, tint),
                       side * 0.16f);
    // The corners average to (0.5, 0.5), so the triangle looks centred on the sign.
    list.AddTriangleFilled(at(0.40f, 0.32f), at(0.40f, 0.68f), at(0.70f, 0.50f), Tint(Color::White(), tint));
}

} // namespace Engine::RewardShapes
