// Renders the game's icon with the game's own renderer: the player's car from the menu on a few tiles of
// the arena, seen from close by, with rounded corners. Writes sinkhole-derby-<size>.png for each size.
//   sinkhole-make-icon OUT_DIR
// Draws offscreen with SDL_VIDEODRIVER=offscreen; the data folder is chosen as the game chooses it.

#include "app/DataRoot.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/particles/ParticleSimulator.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Cars/Car.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace
{

/// The picture is drawn at twice the largest size and shrunk, which smooths every edge.
constexpr int DRAWN_SIZE = 1024;
constexpr int SIZES[] = {512, 256, 128, 64};
/// Frames played before the picture, so that the menu has placed the car and the camera.
constexpr int SETTLE_FRAMES = 90;
/// Corner radius of the icon's rounded square, as a share of its side.
constexpr float CORNER = 0.2f;

Tarvik::Core::Cars::Car* FindPlayerCar(Engine::Scene& scene)
{
    for (Engine::SceneObject* root : scene.RootObjects())
    {
        if (auto* car = root->GetComponentInChildren<Tarvik::Core::Cars::Car>())
        {
            if (car->IsPlayerCar())
            {
                return car;
            }
        }
    }
    return nullptr;
}

/// Clears the pixels outside a rounded square, with a one-pixel soft edge.
void RoundCorners(Engine::Image& image)
{
    const float size = static_cast<float>(image.width);
    const float radius = CORNER * size;
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, radius, size - radius);
            const float cy = std::clamp(py, radius, size - radius);
            const float outside = std::hypot(px - cx, py - cy) - radius;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            auto& alpha = image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
            alpha = static_cast<std::uint8_t>(std::lround(alpha * coverage));
        }
    }
}

Engine::Image Shrink(const Engine::Image& source, int size)
{
    Engine::Image image;
    image.width = size;
    image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    stbir_resize_uint8(source.rgba.data(), source.width, source.height, 0, image.rgba.data(), size, size, 0,
                       4);
    return image;
}

int Run(const std::filesystem::path& outDir)
{
    const auto profile = std::filesystem::temp_directory_path() / "sinkhole-derby-icon-profile";
    std::filesystem::remove_all(profile);
    App::Options options;
    options.headless = true; // no sound device; this tool draws its own frames
    options.seed = 1;
    options.dataDir = profile.string();
    App::GameApp app(options);
    app.Load(App::DataRoot());
    app.BuildScene();

    Engine::WindowOptions windowOptions;
    windowOptions.width = DRAWN_SIZE;
    windowOptions.height = DRAWN_SIZE;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    windowOptions.highDpi = false;
    windowOptions.resizable = false;
    auto window = Engine::GlWindow::Open(windowOptions);
    Engine::SceneRenderer renderer(*window);
    renderer.SetShadowPlaneHeight(app.GetConfig().GameFieldConfig().FieldHeight());
    Engine::ParticleSimulator particles;
    renderer.SetParticleSource(&particles);

    Engine::Scene& scene = app.GetScene();
    constexpr float FRAME = 1.0f / 60.0f;
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame)
    {
        scene.Frame(FRAME);
        particles.Update(scene, FRAME);
    }
    auto* car = FindPlayerCar(scene);
    auto* camera = Engine::Camera::Main(scene);
    if (!car || !camera)
    {
        std::fprintf(stderr, "sinkhole-make-icon: the menu shows no player's car or no camera\n");
        return 1;
    }
    // Three quarters from the front and above: the car's face, its roof and the tiles around it.
    const Engine::Vec3 target = car->GetTransform().Position() + Engine::Vec3(0.0f, 0.35f, 0.0f);
    const Engine::Vec3 forward = car->GetTransform().Forward();
    const Engine::Vec3 side(forward.z, 0.0f, -forward.x);
    camera->GetTransform().SetPosition(target + forward * 2.7f + side * 1.7f +
                                       Engine::Vec3(0.0f, 2.1f, 0.0f));
    camera->GetTransform().LookAt(target);
    renderer.Render(scene, FRAME);
    Engine::Image drawn = Engine::ReadFramebuffer(window->DrawableSize());

    std::filesystem::create_directories(outDir);
    for (int size : SIZES)
    {
        Engine::Image icon = Shrink(drawn, size);
        RoundCorners(icon);
        const auto file = outDir / ("sinkhole-derby-" + std::to_string(size) + ".png");
        Engine::WritePng(file, icon);
        std::printf("%s\n", file.string().c_str());
    }
    std::filesystem::remove_all(profile);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: sinkhole-make-icon OUT_DIR\n");
        return 2;
    }
    Engine::InitLog(false);
    try
    {
        return Run(argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "sinkhole-make-icon: %s\n", e.what());
        return 1;
    }
}
