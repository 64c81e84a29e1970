#pragma once
// Draws a scene from its main camera: the sky colour, the opaque meshes (one instanced draw call per
// unit mesh and texture, whatever the sizes), blob shadows, particles and the transparent meshes.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gl/GlWindow.h"

#include <limits>
#include <memory>
#include <optional>

namespace Engine
{

class GlWindow;
class Scene;
class IParticleSource;
class RenderBatches;

/// What the last frame cost.
struct RenderStats
{
    int drawCalls = 0; ///< draw calls issued
    int instances = 0; ///< mesh instances, shadow discs and particles drawn
    int triangles = 0; ///< triangles drawn
    int culled = 0;    ///< mesh instances left out because they lay outside the view
};

/// The one directional light of the scene and the ambient light.
struct SceneLight
{
    Vec3 direction = Vec3(-0.35f, -1.0f, 0.45f); ///< direction the light travels (need not be unit)
    Color color{0.72f, 0.7f, 0.66f, 1.0f};       ///< direct light
    Color ambient{0.4f, 0.43f, 0.5f, 1.0f};      ///< light from everywhere
};

class SceneRenderer
{
public:
    /// Compiles the shaders for the window's context; throws std::runtime_error with the shader log.
    explicit SceneRenderer(GlWindow& window);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws one frame of the scene from Camera::Main(scene) into the window's framebuffer (render
    /// phase, before Present). Without a camera it only clears.
    void Render(Scene& scene, float deltaTime);
    /// Counts of the last Render call.
    const RenderStats& Stats() const { return stats; }
    /// Where a world point appears in the last frame: window units (x right, y down) and z = depth
    /// in front of the camera, metres; empty behind the camera or before the first frame.
    std::optional<Vec3> WorldToScreen(const Vec3& world) const;

    /// Where the scene shows in the next frames: a box of the window (window units, x right, y down, min
    /// the top-left corner) because the interface covers the rest with opaque pixels. The frame is still
    /// cleared whole; outside the box nothing is drawn, and an empty box draws no scene at all. The
    /// default, and a box holding the window, draw the whole window.
    void SetShownArea(const Vec2& min, const Vec2& max)
    {
        shownMin = min;
        shownMax = max;
    }

    /// The particles to draw each frame (not owned; null draws none).
    void SetParticleSource(IParticleSource* source) { particles = source; }
    /// World height of the surface blob shadows lie on, metres (the field's top).
    void SetShadowPlaneHeight(float height) { shadowPlaneHeight = height; }
    float ShadowPlaneHeight() const { return shadowPlaneHeight; }
    /// The light the lit meshes are shaded with.
    const SceneLight& Light() const { return light; }
    void SetLight(const SceneLight& value) { light = value; }

private:
    GlWindow& window;
    std::unique_ptr<RenderBatches> batches;
    IParticleSource* particles = nullptr;
    float shadowPlaneHeight = 0.0f;
    SceneLight light;
    RenderStats stats;
    bool hasFrame = false;
    Mat4 viewProjection{1};
    Mat4 view{1};
    IVec2 windowSize{0};
    Vec2 shownMin{-std::numeric_limits<float>::infinity()};
    Vec2 shownMax{std::numeric_limits<float>::infinity()};
};

} // namespace Engine
