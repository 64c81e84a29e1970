#include "engine/gl/ShaderSources.h"

namespace Engine::ShaderSources
{

const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uLit;
out vec2 vUv;
flat out vec4 vColor;
out vec3 vLight;
out vec3 vGlow;
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // For rotation times scale the inverse transpose is the matrix divided by the squared scales.
    vec3 inverseScale2 = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal * inverseScale2));
    // Lit per vertex: the software rasteriser this runs on is bound by the work per pixel.
    float diffuse = max(dot(n, uToLight), 0.0);
    float gloss = aEmission.w;
    vec3 halfway = normalize(uToLight + normalize(uCameraPosition - world.xyz));
    float highlight = pow(max(dot(n, halfway), 0.0), mix(4.0, 96.0, gloss)) * gloss * 0.6 * step(0.0001, diffuse);
    vLight = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
    vGlow = aEmission.rgb + uLightColor * highlight * uLit;
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const MESH_FRAGMENT = R"(
in vec2 vUv;
flat in vec4 vColor;
in vec3 vLight;
in vec3 vGlow;
uniform sampler2D uTexture;
uniform bool uTextured;
layout(location = 0) out vec4 fragColor;
void main()
{
    vec4 base = vColor;
    if (uTextured)
    {
        base *= texture(uTexture, vUv);
    }
    fragColor = vec4(base.rgb * vLight + vGlow, base.a);
}
)";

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
