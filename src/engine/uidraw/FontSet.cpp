/*
 * Checks that both font files exist, adds each face to the atlas at the ladder sizes times the
 * pixel ratio, and builds the atlas once at the end. Pick then searches one face from the smallest
 * font up. The ImFont pointers belong to the atlas, which must outlive their use.
 */
#include "engine/uidraw/FontSet.h"

#include <imgui.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

ImFont* Bake(ImFontAtlas& atlas, const std::filesystem::path& file, float pixels)
{
    ImFontConfig config;
    // Sub-pixel oversampling only pays off on small glyphs; on large ones it just triples the atlas.
    config.OversampleH = pixels <= 24 ? 2 : 1;
    config.OversampleV = 1;
    config.PixelSnapH = pixels > 24;
    ImFont* font = atlas.AddFontFromFileTTF(file.c_str(), pixels, &config, atlas.GetGlyphRangesDefault());
    if (!font)
    {
        throw std::runtime_error("[UiDraw] cannot load font file " + file.string());
    }
    return font;
}

} // namespace

FontSet::FontSet(ImFontAtlas& atlas, const UiFonts& files, float ratio) : pixelRatio(std::max(ratio, 0.25f))
{
    for (const auto* file : {&files.regular, &files.bold})
    {
        if (!std::filesystem::is_regular_file(*file))
        {
            throw std::runtime_error("[UiDraw] font file not found: " + file->string());
        }
    }
    for (std::size_t face = 0; face < faces.size(); ++face)
    {
        const std::filesystem::path& file = face == 0 ? files.regular : files.bold;
        for (std::size_t i = 0; i < BAKED_SIZES.size(); ++i)
        {
            // At a ratio of 2, size 14 is baked at 28 pixels, while 80 and 112 both end at the cap
            // of 160.
            faces[face][i] = Bake(atlas, file, std::min(BAKED_SIZES[i] * pixelRatio, MAX_BAKED_PIXELS));
        }
    }
    if (!atlas.Build())
    {
        throw std::runtime_error("[UiDraw] the font atlas does not build from " + files.regular.string() +
                                 " and " + files.bold.string());
    }
}

ImFont* FontSet::Pick(bool bold, float height) const
{
    const auto& face = faces[bold ? 1 : 0];
    const float pixels = height * pixelRatio;
    // Relies on the sizes never decreasing along the ladder. At a ratio of 1, a height of 30 picks
    // the 40 pixel font, and 200 falls through to the 112 one.
    for (ImFont* font : face)
    {
        if (font->FontSize >= pixels)
        {
            return font;
        }
    }
    return face.back();
}

} // namespace Engine
