/*
 * Chooses how an image reaches the draw list: as a vector picture, a whole sprite, a sprite cut by
 * a linear fill, or a pie for a radial fill. Draw maps the image's rectangle through the view and
 * hands over to DrawIn, which can also be called with a box of its own. DrawIn settles the colour
 * and the aspect ratio before it looks at the fill. DrawPie splits its sweep into convex wedges
 * and cuts them to the box by clipping against one edge after another. The only state kept between
 * calls is the set of sprite names already warned about.
 */
#include "engine/uidraw/ImagePainter.h"

#include "engine/core/Math.h"
#include "engine/uidraw/SpriteShapes.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <vector>

namespace Engine
{
namespace
{

constexpr int ARC_STEPS = 12;                   ///< arc points per wedge
// A wedge starts with 14 points, the centre and 13 on the arc, and clipping a convex polygon
// against one edge adds at most one point, so four edges give at most 18 of the 28.
constexpr int MAX_POINTS = 2 * (ARC_STEPS + 2); ///< a wedge clipped by four box edges stays below this

using Polygon = std::array<ImVec2, MAX_POINTS>;

/// Keeps the part of a convex polygon on one side of an axis-aligned line (Sutherland-Hodgman step).
int ClipAgainst(const Polygon& in, int count, Polygon& out, int axis, float bound, bool keepBelow)
{
    // Axis 0 reads x and axis 1 reads y, relying on ImVec2 storing the two side by side. Points
    // exactly on the line count as inside.
    auto inside = [&](const ImVec2& p) { return keepBelow ? (&p.x)[axis] <= bound : (&p.x)[axis] >= bound; };
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const ImVec2& a = in[i];
        const ImVec2& b = in[(i + 1) % count];
        const bool aIn = inside(a);
        const bool bIn = inside(b);
        if (aIn && written < MAX_POINTS)
        {
            out[written++] = a;
        }
        if (aIn != bIn && written < MAX_POINTS)
        {
            // The ends lie on different sides of the line, so the divisor is not zero. From x 2 to
            // x 6 with the bound at 5, t is 3 / 4 = 0.75.
            const float t = (bound - (&a.x)[axis]) / ((&b.x)[axis] - (&a.x)[axis]);
            out[written++] = ImVec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
    }
    return written;
}

// The passes alternate between polygon and scratch because a clip cannot write over its own input;
// an even number of them leaves the result in polygon. A count of 0 passes through unchanged.
int ClipToBox(Polygon& polygon, int count, const ScreenBox& box)
{
    Polygon scratch;
    count = ClipAgainst(polygon, count, scratch, 0, box.min.x, false);
    count = ClipAgainst(scratch, count, polygon, 0, box.max.x, true);
    count = ClipAgainst(polygon, count, scratch, 1, box.min.y, false);
    return ClipAgainst(scratch, count, polygon, 1, box.max.y, true);
}

/// The drawn part of a linearly filled box (window units, y down: a fill from the bottom starts at max.y).
ScreenBox LinearFill(ScreenBox box, const UI::Image& image)
{
    const float amount = image.FillAmount();
    if (image.FillMethod() == UI::FillMethod::Horizontal)
    {
        // For a box from x 100 to 300 and an amount of 0.25, the width is 50: a fill from the
        // right keeps 250 to 300, one from any other origin 100 to 150.
        const float width = box.Width() * amount;
        if (image.FillOrigin() == UI::FillOrigin::Right)
        {
            box.min.x = box.max.x - width;
        }
        else
        {
            box.max.x = box.min.x + width;
        }
        return box;
    }
    const float height = box.Height() * amount;
    if (image.FillOrigin() == UI::FillOrigin::Top)
    {
        box.max.y = box.min.y + height;
    }
    else
    {
        box.min.y = box.max.y - height;
    }
    return box;
}

/// The picture's polygons mapped into the box, tinted.
void DrawPicture(ImDrawList& list, const UI::VectorPicture& picture, const ScreenBox& box, const Color& tint)
{
    // One buffer serves all the polygons, cleared for each, to spare repeated allocations.
    std::vector<ImVec2> points;
    for (const UI::PicturePolygon& polygon : picture.polygons)
    {
        points.clear();
        for (const Vec2& p : polygon.points)
        {
            points.emplace_back(box.min.x + p.x * box.Width(), box.min.y + p.y * box.Height());
        }
        if (points.size() >= 3)
        {
            const Color& c = polygon.color;
            list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()),
                                     PackColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}));
        }
    }
}

} // namespace

void DrawPie(ImDrawList& list, const ScreenBox& box, float startDegrees, float sweepDegrees, bool round,
             ImU32 color)
{
    if (sweepDegrees == 0 || box.Width() <= 0 || box.Height() <= 0)
    {
        return;
    }
    const ImVec2 center = box.Center();
    const float radius = round ? std::min(box.Width(), box.Height()) * 0.5f
                               : std::hypot(box.Width(), box.Height()); // reaches past every corner
    // Wedges of at most 90 degrees stay convex, so each one is a single convex fill.
    const int wedges = std::max(1, static_cast<int>(std::ceil(std::abs(sweepDegrees) / 90.0f - 1e-4f)));
    // A sweep of -270 gives three wedges of -90, and one of 100 gives two of 50. The small 1e-4
    // above keeps rounding error at an exact multiple of 90 from adding a wedge.
    const float wedgeSweep = sweepDegrees / static_cast<float>(wedges);
    // Anti-aliased fringes would leave faint seams where two wedges meet.
    const ImDrawListFlags savedFlags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    Polygon polygon;
    for (int w = 0; w < wedges; ++w)
    {
        int count = 0;
        polygon[count++] = center;
        // Both ends of the arc are included, so the last point of one wedge is the first of the
        // next and no gap opens between them.
        for (int s = 0; s <= ARC_STEPS; ++s)
        {
            const float degrees =
                startDegrees + wedgeSweep * (static_cast<float>(w) + static_cast<float>(s) / ARC_STEPS);
            const float radians = degrees * Math::DEG_TO_RAD;
            // Canvas angles turn counter-clockwise with y up; the window's y points down.
            polygon[count++] =
                ImVec2(center.x + radius * std::cos(radians), center.y - radius * std::sin(radians));
        }
        if (!round)
        {
            count = ClipToBox(polygon, count, box);
        }
        if (count >= 3)
        {
            list.AddConvexPolyFilled(polygon.data(), count, color);
        }
    }
    list.Flags = savedFlags;
}

void ImagePainter::Draw(ImDrawList& list, const UI::Image& image, const CanvasView& view)
{
    // Written as a negated comparison so that a NaN alpha is turned away as well.
    if (!(image.DrawColor().a > 0))
    {
        return;
    }
    DrawIn(list, image, view.Box(image.WorldRect()));
}

void ImagePainter::DrawIn(ImDrawList& list, const UI::Image& image, ScreenBox box)
{
    const Color color = image.DrawColor();
    if (!(color.a > 0))
    {
        return;
    }
    // A picture takes the place of the sprite; the image's type and fill settings are not
    // consulted for it.
    if (const auto& picture = image.Picture())
    {
        const UI::Rect fitted = UI::Image::FitToAspect(
            UI::Rect{{box.min.x, box.min.y}, {box.Width(), box.Height()}}, picture->aspect);
        DrawPicture(
            list, *picture,
            {{fitted.min.x, fitted.min.y}, {fitted.min.x + fitted.size.x, fitted.min.y + fitted.size.y}},
            color);
        return;
    }
    const SpriteInfo sprite = FindSprite(image.Sprite());
    // An unknown name is only reported; drawing goes on with the Unknown shape.
    if (sprite.shape == SpriteShape::Unknown)
    {
        WarnUnknown(image.Sprite());
    }
    if (image.PreserveAspect() && sprite.aspect > 0)
    {
        // Window boxes run y down, canvas rectangles y up; fitting to an aspect ratio does not care.
        const UI::Rect fitted = UI::Image::FitToAspect(
            UI::Rect{{box.min.x, box.min.y}, {box.Width(), box.Height()}}, sprite.aspect);
        box = {{fitted.min.x, fitted.min.y}, {fitted.min.x + fitted.size.x, fitted.min.y + fitted.size.y}};
    }
    if (image.Type() != UI::ImageType::Filled)
    {
        DrawSprite(list, sprite.shape, box, color);
        return;
    }
    if (!(image.FillAmount() > 0))
    {
        return;
    }
    // The pie takes the sprite's base colour and roundness but not its detailed shape, and its
    // alpha comes from the image alone.
    if (image.FillMethod() == UI::FillMethod::Radial360)
    {
        const Color pie{sprite.base.r * color.r, sprite.base.g * color.g, sprite.base.b * color.b, color.a};
        DrawPie(list, box, image.RadialStartDegrees(), image.RadialSweepDegrees(), sprite.round,
                PackColor(pie));
        return;
    }
    // The sprite is drawn at full size under a clip, so a partial fill cuts it off instead of
    // squashing it. The clip is intersected with the one already in force.
    const ScreenBox clip = LinearFill(box, image);
    list.PushClipRect(clip.min, clip.max, true);
    DrawSprite(list, sprite.shape, box, color);
    list.PopClipRect();
}

// Logs a name once per painter; without the set, an image redrawn each frame would repeat its
// warning each time.
void ImagePainter::WarnUnknown(const std::string& name)
{
    if (warnedSprites.find(name) == warnedSprites.end())
    {
        warnedSprites.insert(name);
        spdlog::warn("[UiDraw] unknown sprite '{}': drawn as a rounded rectangle", name);
    }
}

} // namespace Engine
