#include "engine/gl/TextureLibrary.h"

#include "engine/core/Color.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

std::uint8_t Byte(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

TexturePixels Solid(const Color& color)
{
    return {1, 1, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}};
}

TexturePixels TileGradient()
{
    const TileRamp& ramp = TILE_RAMP;
    TexturePixels pixels{1, ramp.texels, {}};
    for (int y = 0; y < pixels.height; ++y)
    {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels.height);
        const float t = std::clamp((v - ramp.edgeLow) / (ramp.edgeHigh - ramp.edgeLow), 0.0f, 1.0f);
        const Color c = Color::Lerp(ramp.touched, ramp.untouched, t);
        for (int x = 0; x < pixels.width; ++x)
        {
            pixels.rgba.insert(pixels.rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
        }
    }
    return pixels;
}

/// Where along the ramp the texel that v reads lies, from 0 (touched) to 1 (untouched), as the tile
/// program computes it.
float RampPlace(float v)
{
    const TileRamp& ramp = TILE_RAMP;
    const auto texels = static_cast<float>(ramp.texels);
    const float texel = std::min(std::floor(std::clamp(v, 0.0f, 1.0f) * texels), texels - 1.0f);
    return std::clamp(((texel + 0.5f) / texels - ramp.edgeLow) / (ramp.edgeHigh - ramp.edgeLow), 0.0f, 1.0f);
}

Color InBytes(const Color& c)
{
    return {Byte(c.r) / 255.0f, Byte(c.g) / 255.0f, Byte(c.b) / 255.0f, 1.0f};
}

} // namespace

std::optional<Color> SteadyTileRampColor(float vLow, float vHigh)
{
    // A margin of a hundredth of a texel keeps a pixel's interpolated v, a rounding away from the span's
    // ends, inside what was looked at.
    const float margin = 0.01f / static_cast<float>(TILE_RAMP.texels);
    const float low = RampPlace(std::min(vLow, vHigh) - margin);
    const float high = RampPlace(std::max(vLow, vHigh) + margin);
    // The ramp only rises along v, so both ends at one extreme hold everything between.
    if (low == 0.0f && high == 0.0f)
    {
        return InBytes(TILE_RAMP.touched);
    }
    if (low == 1.0f && high == 1.0f)
    {
        return InBytes(TILE_RAMP.untouched);
    }
    return std::nullopt;
}

TexturePixels GenerateTexture(const std::string& name)
{
    if (name.empty())
    {
        return Solid(Color::White());
    }
    if (name == "TileGradient")
    {
        return TileGradient();
    }
    return {};
}

TextureLibrary::~TextureLibrary()
{
    for (const auto& [name, texture] : textures)
    {
        if (texture != 0)
        {
            glDeleteTextures(1, &texture);
        }
    }
}

unsigned TextureLibrary::Get(const std::string& name)
{
    if (const auto it = textures.find(name); it != textures.end())
    {
        return it->second;
    }
    if (name.empty())
    {
        return 0;
    }
    const TexturePixels pixels = GenerateTexture(name);
    if (pixels.width == 0)
    {
        spdlog::warn("[Gl] no texture is named \"{}\"; drawing it plain", name);
    }
    const unsigned texture = pixels.width == 0 ? 0 : Upload(pixels);
    textures.emplace(name, texture);
    if (name == "TileGradient")
    {
        tileRamp = texture;
    }
    return texture;
}

unsigned TextureLibrary::Upload(const TexturePixels& pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    // Generated textures are smooth ramps with enough texels; the nearest one is cheaper to fetch on
    // a software rasteriser and looks the same.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace Engine
