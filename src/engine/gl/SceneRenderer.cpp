/*
 * Turns a scene into one frame: clear the window, build the view and projection from the main
 * camera, limit drawing to the shown box, then let RenderBatches collect and draw while stats
 * gathers the counts. Render also leaves viewProjection, windowSize and hasFrame behind, and
 * WorldToScreen works from these alone, so its answers belong to the latest Render call.
 */
#include "engine/gl/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gl/PassProbe.h"
#include "engine/gl/RenderBatches.h"
#include "engine/render/Camera.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine
{

SceneRenderer::SceneRenderer(GlWindow& window)
    : window(window), batches(std::make_unique<RenderBatches>(window.GlslVersionLine(), window.IsGles()))
{
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(Scene& scene, float /*deltaTime*/)
{
    stats = {};
    PassProbe::Mark(FramePass::Begin);
    const IVec2 drawable = window.DrawableSize();
    windowSize = window.WindowSize();
    glViewport(0, 0, drawable.x, drawable.y);
    // glClear writes depth only while the depth mask is on; with the mask off, the old depths
    // would survive the clear.
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::Main(scene);
    const Color sky = camera ? camera->ClearColor() : Color::Black();
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PassProbe::Mark(FramePass::Clear);
    // A height of zero would divide by zero in the aspect below. Dropping hasFrame keeps
    // WorldToScreen from answering with an older matrix.
    if (!camera || drawable.x <= 0 || drawable.y <= 0)
    {
        hasFrame = false;
        return;
    }

    const Transform& eye = camera->GetTransform();
    const Vec3 position = eye.Position();
    const Quat rotation = eye.Rotation();
    const Mat4 cameraWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    // The world is left-handed (z forward); OpenGL's camera looks down -z.
    view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraWorld);
    const float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    const Mat4 projection =
        glm::perspectiveRH_NO(glm::radians(camera->FieldOfView()), aspect, camera->Near(), camera->Far());
    viewProjection = projection * view;
    hasFrame = true;

    FrameUniforms frame;
    frame.viewProjection = viewProjection;
    frame.cameraPosition = position;
    frame.cameraRight = rotation * Vec3(1, 0, 0);
    frame.cameraUp = rotation * Vec3(0, 1, 0);
    // The light's direction is the way it travels, while the mesh shader compares normals with the
    // way back to it.
    frame.toLight = -Math::SafeNormalize(light.direction);
    frame.lightColor = light.color;
    frame.ambient = light.ambient;

    // The interface draws over the rest of the window with opaque pixels in this same frame, so what
    // is left out here is never seen.
    const Vec2 toPixels = Vec2(drawable) / Vec2(glm::max(windowSize, IVec2(1)));
    // The infinite defaults are cut to the window before they become integers. Flooring here and
    // rounding up below keeps partly covered pixels: at two pixels per unit, 10.3 gives 20 as a
    // low edge and 21 as a high one.
    const IVec2 low =
        glm::clamp(IVec2(glm::floor(glm::max(shownMin, Vec2(0)) * toPixels)), IVec2(0), drawable);
    const IVec2 high =
        glm::clamp(IVec2(glm::ceil(glm::min(shownMax, Vec2(windowSize)) * toPixels)), IVec2(0), drawable);
    // hasFrame is already true, so WorldToScreen still works when the box is empty.
    if (high.x <= low.x || high.y <= low.y)
    {
        return;
    }
    const bool partial = low != IVec2(0) || high != drawable;
    if (partial)
    {
        glEnable(GL_SCISSOR_TEST);
        // Scissor boxes count from the bottom: with a height of 1200, rows 100 to 500 from the top
        // start at 700 and are 400 high.
        glScissor(low.x, drawable.y - high.y, high.x - low.x, high.y - low.y);
    }
    batches->Queue().Collect(scene, position, rotation * Vec3(0, 0, 1), Frustum(viewProjection),
                             shadowPlaneHeight);
    stats.culled = batches->Queue().Culled();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    batches->Draw(frame, particles ? &particles->Quads() : nullptr, stats);
    if (partial)
    {
        // The scissor would also limit glClear, and the next frame must be cleared whole.
        glDisable(GL_SCISSOR_TEST);
    }
}

std::optional<Vec3> SceneRenderer::WorldToScreen(const Vec3& world) const
{
    if (!hasFrame)
    {
        return std::nullopt;
    }
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    // For this projection w is the depth in front of the camera; dividing by a negative one would
    // mirror points from behind onto the screen.
    if (clip.w <= 0.0f)
    {
        return std::nullopt;
    }
    const Vec3 ndc = Vec3(clip) / clip.w;
    // In an 800 by 600 window, ndc (0.5, 0.5) gives x 600 and y 150. Points outside the window are
    // returned too, with coordinates beyond its edges.
    return Vec3((ndc.x * 0.5f + 0.5f) * static_cast<float>(windowSize.x),
                (0.5f - ndc.y * 0.5f) * static_cast<float>(windowSize.y), clip.w);
}

} // namespace Engine
