#pragma once
// The bodies of the renderer's shaders, written once for GLSL 330 core and GLSL 300 es (the version
// line goes in front). Attribute locations are fixed; the draw code binds its buffers to them.

#include <string>

namespace Engine::ShaderSources
{

/// Unit meshes: position 0, normal 1, uv 2, stretch direction 3; per instance: the model matrix's
/// rows 4..6, colour 7, uv offset and scale 8, emission and smoothness 9, stretch and lit 10. Lit: one
/// directional light, ambient light and a highlight by smoothness; unlit: the colour as it is.
/// Emission adds in both.
/// How a mesh program colours its pixels beyond the colour and the light.
enum class MeshPaint
{
    Plain,    ///< nothing more
    Textured, ///< times a texture (unit 0, uniform uTexture)
    TileRamp, ///< times the tile ramp computed along v (uniforms uRampTouched, uRampUntouched, uRampShape)
};
/// The mesh vertex shader; painted variants also pass their texture coordinates on, opaque ones no
/// alpha.
std::string MeshVertex(MeshPaint paint, bool opaque);
/// Colour times the light, times the paint, plus the glow; opaque ones write an alpha of 1.
std::string MeshFragment(MeshPaint paint, bool opaque);
/// Blob shadows: corner 0; per instance: centre and strength 1, the two half axes on the ground 2.
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
/// Particles: corner 0; per instance: position and size 1, colour 2, rotation in degrees 3.
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;

} // namespace Engine::ShaderSources
