#pragma once
// Looking at a drawn frame the way a person would: which share of a region has a given kind of colour.
// Colour kinds are judged by shade (the colour divided by its brightest channel), so lighting that
// darkens or brightens a surface keeps its kind.

#include "engine/core/Color.h"
#include "engine/gl/Screenshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <stb_image.h>

namespace App::Testing
{

/// A pixel, 0..255 per channel.
struct Pixel
{
    int r = 0, g = 0, b = 0;
};

/// Part of a picture, fractions of its width and height from the top-left corner.
struct Region
{
    float left = 0, top = 0, right = 1, bottom = 1;
};

/// A region from left, top, right and bottom fractions.
inline Region ToRegion(const std::array<float, 4>& b)
{
    return {b[0], b[1], b[2], b[3]};
}

/// A picture read from a PNG file.
inline Engine::Image ReadPng(const std::filesystem::path& file)
{
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data)
    {
        throw std::runtime_error("not a readable PNG: " + file.string());
    }
    Engine::Image image{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

/// The share (0..1) of the region's pixels that pass the test.
inline double Share(const Engine::Image& image, const Region& region, const std::function<bool(Pixel)>& test)
{
    const int x0 = static_cast<int>(region.left * image.width),
              x1 = static_cast<int>(region.right * image.width);
    const int y0 = static_cast<int>(region.top * image.height),
              y1 = static_cast<int>(region.bottom * image.height);
    long long hits = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
    {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
        {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            hits += test(Pixel{p[0], p[1], p[2]}) ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

/// Pixels of the colour's shade, lit anywhere from dim (a third of its brightness) to bright.
inline std::function<bool(Pixel)> ShadeOf(const Engine::Color& color, float tolerance = 0.12f)
{
    const float top = std::max({color.r, color.g, color.b, 1e-3f});
    const float r = color.r / top, g = color.g / top, b = color.b / top;
    return [=](Pixel p)
    {
        const float brightest = static_cast<float>(std::max({p.r, p.g, p.b}));
        if (brightest < 255.0f * top / 3.0f)
        {
            return false;
        }
        return std::abs(p.r / brightest - r) <= tolerance && std::abs(p.g / brightest - g) <= tolerance &&
               std::abs(p.b / brightest - b) <= tolerance;
    };
}

/// Pixels of a pale colour: each channel at least 70 % of the colour's and none far off its spread (a
/// light surface lit up to white).
inline std::function<bool(Pixel)> PaleAs(const Engine::Color& color)
{
    const float low = std::min({color.r, color.g, color.b}), high = std::max({color.r, color.g, color.b});
    const int spread = static_cast<int>((high - low) * 255.0f) + 40;
    return [=](Pixel p)
    {
        return p.r >= 0.7f * 255.0f * color.r && p.g >= 0.7f * 255.0f * color.g &&
               p.b >= 0.7f * 255.0f * color.b &&
               std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= spread;
    };
}

/// Pixels close to the colour itself (flat interface colours: text, buttons).
inline std::function<bool(Pixel)> Near(const Engine::Color& color, int tolerance = 40)
{
    const int r = static_cast<int>(color.r * 255.0f), g = static_cast<int>(color.g * 255.0f),
              b = static_cast<int>(color.b * 255.0f);
    return [=](Pixel p)
    {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    };
}

} // namespace App::Testing
