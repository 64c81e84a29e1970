#pragma once
// A hidden window with a real OpenGL context, a scene with a camera and the renderer, for tests that
// check the pixels drawn.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Engine::Testing
{

class GlFixture : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 180;
    static constexpr int HEIGHT = 320;

    void SetUp() override
    {
        KeepDriverLoaded();
        try
        {
            WindowOptions options{"gl test", WIDTH, HEIGHT, false, false, true, false};
            options.gles = gles;
            window = GlWindow::Open(options);
        }
        catch (const std::runtime_error& e)
        {
            GTEST_SKIP() << "no OpenGL context can be created here: " << e.what();
        }
        renderer = std::make_unique<SceneRenderer>(*window);
        SceneObject& eye = scene.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->SetClearColor(SKY);
    }

    /// Mesa's software driver keeps one-time start-up state that it never frees; unloading it with
    /// every test's window would report that state as leaked, so the process keeps it loaded.
    static void KeepDriverLoaded()
    {
        static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        (void)loaded;
    }

    /// Puts the camera at a position looking at a point.
    void Look(const Vec3& from, const Vec3& at)
    {
        camera->GetTransform().SetPosition(from);
        camera->GetTransform().LookAt(at);
    }

    MeshRenderer& AddMesh(const std::string& name, const MeshDesc& mesh, const Color& color,
                          const Vec3& position)
    {
        auto material = std::make_shared<Material>();
        material->color = color;
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(mesh, material);
    }

    Image Draw()
    {
        renderer->Render(scene, 1.0f / 60.0f);
        return ReadFramebuffer(window->DrawableSize());
    }

    /// The pixel at a point in window units (drawable and window sizes agree without high density).
    static Color PixelAt(const Image& image, int x, int y)
    {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f,
                image.rgba[i + 3] / 255.0f};
    }

    static bool IsSky(const Color& c)
    {
        return std::abs(c.r - SKY.r) < 0.02f && std::abs(c.g - SKY.g) < 0.02f &&
               std::abs(c.b - SKY.b) < 0.02f;
    }

    static constexpr Color SKY{0.2f, 0.4f, 0.9f, 1.0f};

    bool gles = false; ///< a derived fixture asks for an OpenGL ES 3.0 context before SetUp
    Scene scene;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    Camera* camera = nullptr;
};

} // namespace Engine::Testing
