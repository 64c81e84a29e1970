#pragma once
// Named textures, generated in code the first time a material asks for them. An empty name is plain
// white, which needs no texture at all; an unknown name is plain white with one warning.

#include <cstdint>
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

private:
    unsigned Upload(const TexturePixels& pixels);

    std::unordered_map<std::string, unsigned> textures;
};

} // namespace Engine
