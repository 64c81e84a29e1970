#pragma once
// Named textures, generated in code the first time a material asks for them. An empty name is plain
// white, which needs no texture at all; an unknown name is plain white with one warning.

#include "engine/core/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

/// Pixels of a generated texture, RGBA, bottom row first (as OpenGL stores them).
struct TexturePixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The tile colours along v: the touched colour up to edgeLow, the untouched one from edgeHigh, blended
/// between; stored as a column of `texels` bytes-per-channel texels read at the nearest one.
struct TileRamp
{
    Color touched{1.0f, 0.45f, 0.28f};
    Color untouched{0.78f, 0.87f, 0.97f};
    float edgeLow = 0.45f;  ///< v where the touched colour starts turning
    float edgeHigh = 0.55f; ///< v where the untouched colour is reached
    int texels = 256;
};
inline constexpr TileRamp TILE_RAMP{};

/// The one colour TILE_RAMP shows over v from vLow to vHigh when all of it reads the fully touched or
/// the fully untouched texels, as the texture stores it (bytes over 255); nothing when the span shows
/// the blend between them or both colours.
std::optional<Color> SteadyTileRampColor(float vLow, float vHigh);

/// The texture generated for a name; empty (width 0) for a name the game does not define.
/// "TileGradient": the tile colours, touched colour low in v, untouched colour high in v.
TexturePixels GenerateTexture(const std::string& name);

class TextureLibrary
{
public:
    TextureLibrary() = default;
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    /// The OpenGL texture for a name, created on first use; 0 for plain white (nothing to sample).
    unsigned Get(const std::string& name);
    /// Whether a texture of Get is the "TileGradient" one, which the renderer may compute as TILE_RAMP
    /// instead of sampling it.
    bool IsTileRamp(unsigned texture) const { return texture != 0 && texture == tileRamp; }

private:
    unsigned Upload(const TexturePixels& pixels);

    std::unordered_map<std::string, unsigned> textures;
    unsigned tileRamp = 0;
};

} // namespace Engine
