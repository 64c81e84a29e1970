#pragma once
// Both interface faces baked into ImGui's atlas at a ladder of pixel sizes, and the pick of the sharpest
// baked font for a requested text height.

#include "engine/uidraw/UiPainter.h"

#include <array>

struct ImFont;
struct ImFontAtlas;

namespace Engine
{

/// The interface's fonts, each face at several baked sizes.
class FontSet
{
public:
    /// Baked text heights before the pixel ratio, window units (smallest first).
    static constexpr std::array<float, 7> BAKED_SIZES{14, 20, 28, 40, 56, 80, 112};
    /// Largest baked height in pixels; taller text scales the largest font up.
    static constexpr float MAX_BAKED_PIXELS = 160; ///< pixels

    /// Adds both faces at every size to the atlas (pixelRatio = drawable pixels per window unit) and
    /// builds it. Throws std::runtime_error naming a file that does not load.
    FontSet(ImFontAtlas& atlas, const UiFonts& files, float pixelRatio);

    /// The baked font to draw text `height` window units tall: the smallest one at least that many
    /// pixels, else the largest.
    ImFont* Pick(bool bold, float height) const;
    /// The face the debug windows use.
    ImFont* Default() const { return faces[0][1]; }

private:
    float pixelRatio;
    std::array<std::array<ImFont*, BAKED_SIZES.size()>, 2> faces{}; ///< [regular, bold][size]
};

} // namespace Engine
