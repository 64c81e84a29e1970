#pragma once
// What a surface looks like: a colour, a texture by name and its offset and scale. Renderers share a
// material until someone asks for their own instance (a tile changing colour gets one).

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace Engine
{

struct Material
{
    std::string name;                ///< for logs and debugging
    Color color = Color::White();    ///< tint multiplied with the texture
    std::string mainTexture;         ///< texture name; empty = plain colour
    Vec2 mainTextureOffset{0};       ///< texture coordinates offset (the tile colour change scrolls y)
    Vec2 mainTextureScale{1};        ///< texture coordinates scale
    Color emission = Color::Black(); ///< light the surface gives off
    float smoothness = 0.3f;         ///< 0 = matte, 1 = mirror-like highlight
};

} // namespace Engine
