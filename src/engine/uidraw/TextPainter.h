#pragma once
// Lays out and draws a block of UTF-8 text inside a window box: line breaks, word wrapping, the nine
// alignments.

#include "engine/ui/Alignment.h"
#include "engine/uidraw/CanvasView.h"

#include <string_view>

namespace Engine
{

class FontSet;

/// How one text block looks.
struct TextStyle
{
    float height = 0;                                      ///< line height, window units
    bool bold = false;                                     ///< bold face
    bool wrap = false;                                     ///< break lines at the box width
    UI::Alignment alignment = UI::Alignment::MiddleCenter; ///< where the block sits in the box
    ImU32 color = IM_COL32_WHITE;                          ///< packed ImGui colour
    bool shrinkToFit =
        false; ///< a smaller line height (down to about a third) when the block overflows the box
};

/// Draws text into a draw list; no allocation.
class TextPainter
{
public:
    /// Draws with the given fonts (which must outlive the painter).
    explicit TextPainter(const FontSet& fonts) : fonts(fonts) {}

    /// Draws the text in the box (it may overflow the box when it does not fit, unless it shrinks).
    void Draw(ImDrawList& list, const ScreenBox& box, std::string_view text, const TextStyle& style) const;
    /// The line height the text is drawn at in the box: the style's, or less when it shrinks to fit.
    float FittedHeight(const ScreenBox& box, std::string_view text, const TextStyle& style) const;
    /// The width of the text's widest line at a line height, without wrapping, window units.
    float Width(std::string_view text, float height, bool bold) const;

private:
    const FontSet& fonts;
};

} // namespace Engine
