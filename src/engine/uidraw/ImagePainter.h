#pragma once
// Draws one interface Image: its sprite, or the part of it a linear or radial fill shows.

#include "engine/ui/Image.h"
#include "engine/uidraw/CanvasView.h"

#include <string>
#include <unordered_set>

namespace Engine
{

/// Draws Images into a draw list; remembers which unknown sprite names it has already warned about.
class ImagePainter
{
public:
    /// Draws the image mapped through the view (nothing when it is fully transparent or empty).
    void Draw(ImDrawList& list, const UI::Image& image, const CanvasView& view);
    /// Draws the image into a window box (window units) instead of its own rectangle: a world badge's images.
    void DrawIn(ImDrawList& list, const UI::Image& image, ScreenBox box);

private:
    void WarnUnknown(const std::string& name);

    std::unordered_set<std::string> warnedSprites;
};

/// Fills a pie about the box centre: from startDegrees (counter-clockwise from +x, y up) through
/// sweepDegrees (negative turns clockwise), clipped to the box, or to its inscribed disc when round.
void DrawPie(ImDrawList& list, const ScreenBox& box, float startDegrees, float sweepDegrees, bool round,
             ImU32 color);

} // namespace Engine
