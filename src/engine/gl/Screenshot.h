#pragma once
// Screenshots: the pixels of the current framebuffer and a PNG file of them; PNG files read back.

#include "engine/gl/GlWindow.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine
{

/// An RGBA picture, 8 bits per channel, top row first.
struct Image
{
    int width = 0;                  ///< pixels
    int height = 0;                 ///< pixels
    std::vector<std::uint8_t> rgba; ///< width * height * 4 bytes
};

/// Reads the framebuffer drawn so far (before Present) into an image, top row first.
Image ReadFramebuffer(IVec2 drawableSize);
/// Writes the image as a PNG file; throws std::runtime_error naming the file when it cannot.
void WritePng(const std::filesystem::path& path, const Image& image);
/// Reads a PNG file as RGBA; throws std::runtime_error naming the file when it cannot.
Image ReadPng(const std::filesystem::path& path);

} // namespace Engine
