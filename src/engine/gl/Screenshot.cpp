/*
 * Copies the OpenGL framebuffer into an image and moves images to and from PNG files through stb.
 * All three functions share one layout, RGBA rows without padding and the top row first, so what
 * ReadFramebuffer returns can go straight to WritePng. Failures they detect are thrown as
 * exceptions.
 */
#include "engine/gl/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>

namespace Engine
{

Image ReadFramebuffer(IVec2 drawableSize)
{
    if (drawableSize.x <= 0 || drawableSize.y <= 0)
    {
        throw std::out_of_range("[Gl] framebuffer size must be positive");
    }
    Image image;
    image.width = drawableSize.x;
    image.height = drawableSize.y;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
    // Rows must be packed without gaps to fit the buffer: an alignment of 8 would stretch a
    // 3-pixel row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL counts rows from the bottom; pictures start at the top.
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y)
    {
        // With a height of 3, row 0 takes source row 2, row 1 stays and row 2 takes source row 0.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
    }
    return image;
}

void WritePng(const std::filesystem::path& path, const Image& image)
{
    // stb gets only a pointer and the dimensions, so a vector shorter than they promise would be
    // read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    {
        throw std::invalid_argument("[Gl] image for " + path.string() + " has no pixels or a wrong size");
    }
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0)
    {
        throw std::runtime_error("[Gl] cannot write the screenshot " + path.string());
    }
}

Image ReadPng(const std::filesystem::path& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which the size of the copy
    // below relies on.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels)
    {
        throw std::runtime_error("[Gl] cannot read the picture " + path.string() + ": " +
                                 stbi_failure_reason());
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace Engine
