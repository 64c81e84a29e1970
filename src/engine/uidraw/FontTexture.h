#pragma once
// The font atlas on the GPU in one channel: its glyph coverage as an R8 texture whose red channel the
// sampler hands out as alpha (and 1 as colour), which is what ImGui's shader reads from its usual white
// RGBA atlas; the same look at a quarter of the memory.

struct ImFontAtlas;

namespace Engine
{

/// True when this build uploads the atlas in one channel (WebGL cannot swizzle a texture's channels:
/// the web build keeps ImGui's RGBA atlas).
bool OneChannelFontAtlas();

/// Builds the atlas if needed, uploads its glyphs as a one-channel texture, names that texture the
/// atlas's and returns it (the caller deletes it with glDeleteTextures). The GL context must be current.
unsigned UploadFontAtlas(ImFontAtlas& atlas);

} // namespace Engine
