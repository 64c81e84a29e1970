/*
 * Holds the GLSL bodies for meshes, blob shadows and particles. The shadow and particle texts are
 * fixed, while each mesh stage is one text whose preprocessor branches are picked by the defines
 * Variant puts in front. Both stages of a mesh program need the same paint and opaque flag,
 * because the varyings one writes are the ones the other reads. A change to a varying must
 * therefore be made in both mesh texts, under the same condition.
 */
#include "engine/gl/ShaderSources.h"

namespace Engine::ShaderSources
{
namespace
{

// The model matrix comes as three rows, so c0 to c2 gather its columns for the normal. The stretch
// is added before the matrix applies, so it is in the mesh's own space. With a scale of (2, 1, 1),
// normal (1, 1, 0) becomes (1, 2, 0) before normalising; the determinant's sign turns it back for
// mirrored instances. A smoothness of 0.5 gives the highlight an exponent of 50 and a strength of
// 0.3, and the step removes it where the light does not reach. With lit at 0, only the colour and
// the emission remain.
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aStretch;
layout(location = 4) in vec4 aModelRow0;
layout(location = 5) in vec4 aModelRow1;
layout(location = 6) in vec4 aModelRow2;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in vec4 aEmission;
layout(location = 10) in vec4 aShape;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
#if TEXTURED
out vec2 vUv;
#elif TILE_RAMP
out float vRampV;
#endif
#if ONE_COLOR
out vec3 vColor;
#elif OPAQUE
out vec3 vTint;
#else
out vec4 vTint;
#endif
#if !ONE_COLOR
out vec3 vGlow;
#endif
void main()
{
    vec4 local = vec4(aPosition + aStretch * aShape.x, 1.0);
    vec3 world = vec3(dot(aModelRow0, local), dot(aModelRow1, local), dot(aModelRow2, local));
    vec3 c0 = vec3(aModelRow0.x, aModelRow1.x, aModelRow2.x);
    vec3 c1 = vec3(aModelRow0.y, aModelRow1.y, aModelRow2.y);
    vec3 c2 = vec3(aModelRow0.z, aModelRow1.z, aModelRow2.z);
    // The cofactor matrix is the inverse transpose times the determinant: right for any scale and
    // shear once normalised, and still defined for a flattened instance.
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    n = normalize(n) * (dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0);
    float lit = aShape.y;
    // Lit per vertex: the software rasteriser this runs on is bound by the work per pixel.
    float diffuse = max(dot(n, uToLight), 0.0);
    float gloss = aEmission.w;
    vec3 halfway = normalize(uToLight + normalize(uCameraPosition - world));
    float highlight = pow(max(dot(n, halfway), 0.0), mix(4.0, 96.0, gloss)) * gloss * 0.6 * step(0.0001, diffuse);
    // The colour times the light in one varying: the rasteriser keeps a plane per varying and triangle.
    vec3 tint = aColor.rgb * mix(vec3(1.0), uAmbient + uLightColor * diffuse, lit);
    vec3 glow = aEmission.rgb + uLightColor * highlight * lit;
#if ONE_COLOR
    // Nothing multiplies the tint per pixel: the sum of the two interpolates as they would one by one.
    vColor = tint + glow;
#elif OPAQUE
    vTint = tint;
    vGlow = glow;
#else
    vTint = vec4(tint, aColor.a);
    vGlow = glow;
#endif
#if TEXTURED
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#elif TILE_RAMP
    vRampV = aUv.y * aUvTransform.w + aUvTransform.y;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The glow is added after the paint, so a dark texture does not dim it. For the ramp, a uRampShape
// of (0.45, 10, 256) and v 0.5 pick texel 128, whose centre 0.50195 gives t of about 0.52. The min
// matters at v 1, which would otherwise pick texel 256, one past the last.
const char* const MESH_FRAGMENT = R"(
#if ONE_COLOR
in vec3 vColor;
#elif OPAQUE
in vec3 vTint;
#else
in vec4 vTint;
#endif
#if !ONE_COLOR
in vec3 vGlow;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#elif TILE_RAMP
in float vRampV;
uniform vec3 uRampTouched;
uniform vec3 uRampUntouched;
uniform vec3 uRampShape; // edge low, 1 / (edge high - edge low), texels
#endif
layout(location = 0) out vec4 fragColor;
void main()
{
#if ONE_COLOR
    fragColor = vec4(vColor, 1.0);
#else
#if OPAQUE
    vec4 base = vec4(vTint, 1.0);
#else
    vec4 base = vTint;
#endif
#if TEXTURED
    base *= texture(uTexture, vUv);
#elif TILE_RAMP
    // The ramp's texture read at the nearest texel centre (clamped at its ends), its colour stored in
    // bytes: the same steps give the same colour without a texture fetch.
    float texel = min(floor(clamp(vRampV, 0.0, 1.0) * uRampShape.z), uRampShape.z - 1.0);
    float t = clamp(((texel + 0.5) / uRampShape.z - uRampShape.x) * uRampShape.y, 0.0, 1.0);
    base.rgb *= floor(mix(uRampTouched, uRampUntouched, t) * 255.0 + 0.5) / 255.0;
#endif
    fragColor = vec4(base.rgb + vGlow, base.a);
#endif
}
)";

// A plain mesh neither passes texture coordinates nor samples: the rasteriser interpolates two
// varyings fewer for each of its pixels; the tile ramp passes one and computes its colour. Opaque
// meshes leave out the alpha, which a frame drawn without blending never reads, and plain opaque ones
// pass their lit colour and glow summed in one varying.
std::string Variant(MeshPaint paint, bool opaque, const char* body)
{
    // ONE_COLOR is expanded where the body tests it, so it follows the three flags above it. Plain
    // and opaque makes it true; plain and transparent does not, since the alpha still has to reach
    // the fragment stage. Each define needs its own line break, or the next directive would become
    // part of it.
    return std::string("#define TEXTURED ") + (paint == MeshPaint::Textured ? "1" : "0") +
           "\n#define TILE_RAMP " + (paint == MeshPaint::TileRamp ? "1" : "0") + "\n#define OPAQUE " +
           (opaque ? "1" : "0") + "\n#define ONE_COLOR (OPAQUE == 1 && TEXTURED == 0 && TILE_RAMP == 0)\n" +
           body;
}

} // namespace

std::string MeshVertex(MeshPaint paint, bool opaque)
{
    return Variant(paint, opaque, MESH_VERTEX);
}

std::string MeshFragment(MeshPaint paint, bool opaque)
{
    return Variant(paint, opaque, MESH_FRAGMENT);
}

// aAxes holds the x and z of one half axis, then of the other, so the quad stays level at the
// centre's height. Axes (2, 0, 0, 1) put corner (1, -1) 2 along x and 1 back along z.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aAxes;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vStrength;
void main()
{
    vec3 world = aCentre.xyz + vec3(aAxes.x, 0.0, aAxes.y) * aCorner.x + vec3(aAxes.z, 0.0, aAxes.w) * aCorner.y;
    vCorner = aCorner;
    vStrength = aCentre.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The disc is cut from the quad by alpha: full strength up to 0.55 of the radius, half at 0.775,
// nothing from 1 on. The colour is black, so it darkens the ground only when blended by alpha.
const char* const SHADOW_FRAGMENT = R"(
in vec2 vCorner;
in float vStrength;
layout(location = 0) out vec4 fragColor;
void main()
{
    float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    fragColor = vec4(0.0, 0.0, 0.0, vStrength * edge);
}
)";

// The corner is turned and scaled in the plane of the camera's right and up axes, so the quad
// faces the view. Corner (1, 0) with size 2 and a turn of 90 degrees ends 1 unit along uCameraUp.
// vCorner is passed unturned, as the round fade depends only on its length.
const char* const PARTICLE_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main()
{
    float turn = radians(aRotation);
    float c = cos(turn);
    float s = sin(turn);
    vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * (0.5 * aCentre.w);
    vec3 world = aCentre.xyz + uCameraRight * corner.x + uCameraUp * corner.y;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Only the alpha fades, from full at 0.6 through half at 0.8 to none at 1; the colour is not
// multiplied by it, so the blending has to do that.
const char* const PARTICLE_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main()
{
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

} // namespace Engine::ShaderSources
