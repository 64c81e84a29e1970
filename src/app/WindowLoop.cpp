#include "app/WindowLoop.h"

#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/MainLoop.h"
#include "app/MatchStatsCollector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeed.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/Display.h"
#include "engine/platform/SdlDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/particles/ParticleSimulator.h"
#include "engine/uidraw/UiPainter.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Game.h"
#include "game/Core/Meta.h"
#include "game/Debug/GameCheats.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace App
{

namespace
{

constexpr float FIXED_FRAME = 1.0f / static_cast<float>(WindowLoop::TARGET_FPS);

/// Seconds between frames by the real clock; the scene caps long gaps itself (its catch-up limit).
class FrameClock
{
public:
    explicit FrameClock(bool fixed) : fixed(fixed), last(SDL_GetPerformanceCounter()) {}

    /// The length of the frame that starts now, seconds.
    float Tick()
    {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        real = seconds;
        return fixed ? FIXED_FRAME : static_cast<float>(seconds);
    }

    /// The real length of the frame that ended at the last Tick, seconds (also on the fixed clock).
    double RealSeconds() const { return real; }

    /// Sleeps away what is left of this frame's share of a second, so a display without vsync (or
    /// a hidden window) is not redrawn hundreds of times a second.
    void Pace() const
    {
        if (fixed || !MainLoopPacesItself())
        {
            return;
        }
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double left = FIXED_FRAME - spent;
        if (left > 0.002)
        {
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }

    /// Forgets the time spent away (after a pause), so the next frame is not one long jump.
    void Restart() { last = SDL_GetPerformanceCounter(); }

private:
    bool fixed;
    Uint64 last;
    double real = 0.0;
};

/// The game controller subsystem for the gamepad and its rumble, for as long as the loop runs.
class ControllerSubsystem
{
public:
    ControllerSubsystem() : ok(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    {
        if (!ok)
        {
            spdlog::warn("[Window] no gamepad support: {}", SDL_GetError());
        }
    }
    ~ControllerSubsystem()
    {
        if (ok)
        {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }
    ControllerSubsystem(const ControllerSubsystem&) = delete;
    ControllerSubsystem& operator=(const ControllerSubsystem&) = delete;

private:
    bool ok;
};

Engine::WindowOptions WindowOptionsFor(const Options& options)
{
    Engine::WindowOptions window;
    // A screenshot run draws the same frames whether or not anyone watches, and does not wait for vsync.
    window.hidden = options.screenshot.has_value();
    window.vsync = !options.screenshot.has_value();
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    return window;
}

/// Hands the frame's SDL events to the input feed and the painter, and follows the window's size;
/// false once the window is closed.
bool PollEvents(Engine::GlWindow& window, Engine::Display& display, Engine::SdlInputFeed& feed,
                Engine::UiPainter& painter)
{
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);)
    {
        if (event.type == SDL_QUIT)
        {
            open = false;
        }
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            Engine::RefreshDisplayFromSdl(display, window.Sdl());
            feed.SetWindowSize(display.Size());
        }
        painter.ProcessEvent(event);
        feed.Handle(event);
    }
    return open;
}

/// Writes the frame drawn so far; false (with the reason printed) when the file cannot be written.
bool WriteScreenshot(const Engine::GlWindow& window, const std::string& file, std::int64_t frame)
{
    try
    {
        Engine::WritePng(file, Engine::ReadFramebuffer(window.DrawableSize()));
        spdlog::info("[Window] screenshot of frame {} written to {}", frame, file);
        return true;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "sinkhole-derby: %s\n", e.what());
        return false;
    }
}

/// The game's icon on the window; a missing or broken icon file costs only the picture.
void SetWindowIcon(Engine::GlWindow& window, const std::filesystem::path& dataRoot)
{
    const auto file = dataRoot / WindowLoop::ICON_FILE;
    try
    {
        window.SetIcon(Engine::ReadPng(file));
    }
    catch (const std::exception& e)
    {
        spdlog::warn("[Window] no window icon: {}", e.what());
    }
}

/// Everything one window run holds, from the opened window to the end of the last frame.
class WindowSession
{
public:
    WindowSession(GameApp& app, const FrameHook& frameDrawn) : app(app), frameDrawn(frameDrawn) {}

    /// Opens the window and wires the frame's systems; false (with the reason printed) when it fails.
    bool Open();
    /// One frame; false once the window is closed or the last frame is done.
    bool Frame();
    /// Stops listening to the app's lifecycle and stores the profile; returns the run's status.
    int Finish();

private:
    GameApp& app;
    FrameHook frameDrawn;
    std::unique_ptr<Engine::GlWindow> window;
    std::unique_ptr<Engine::SceneRenderer> renderer;
    std::unique_ptr<Engine::UiPainter> painter;
    Engine::ParticleSimulator particles;
    std::unique_ptr<ControllerSubsystem> controllers;
    std::unique_ptr<Engine::SdlInputFeed> feed;
    Engine::ApplicationEvents lifecycle;
    std::unique_ptr<MatchStatsCollector> reports;
    std::unique_ptr<HeadlessDriver> driver;
    Tarvik::Debug::GameCheats* cheats = nullptr;
    std::int64_t frameLimit = 0;
    std::optional<FrameClock> clock;
    std::int64_t frame = 1;
    int status = 0;
};

bool WindowSession::Open()
{
    const Options& options = app.GetOptions();
    Engine::Scene& scene = app.GetScene();
    try
    {
        window = Engine::GlWindow::Open(WindowOptionsFor(options));
        renderer = std::make_unique<Engine::SceneRenderer>(*window);
        painter = std::make_unique<Engine::UiPainter>(window->Sdl(), window->GlContext(),
                                                      window->GlslVersionLine(), Engine::DefaultUiFonts());
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "sinkhole-derby: cannot open the window: %s\n", e.what());
        return false;
    }
    SetWindowIcon(*window, app.GetDataRoot());
    // The panel's text is baked for the window's pixel density, as the interface's is.
    if (const Engine::IVec2 size = window->WindowSize(); size.y > 0 && window->DrawableSize().y != size.y)
    {
        app.SetDebugPanelDensity(static_cast<float>(window->DrawableSize().y) / static_cast<float>(size.y));
    }
    renderer->SetShadowPlaneHeight(app.GetConfig().GameFieldConfig().FieldHeight());
    renderer->SetParticleSource(&particles);
    controllers = std::make_unique<ControllerSubsystem>();
    Engine::RefreshDisplayFromSdl(app.GetDisplay(), window->Sdl());
    feed = std::make_unique<Engine::SdlInputFeed>(app.GetInput(), app.GetDisplay().Size());

    // Going to the background may be the last thing the app is allowed to do: the profile is stored
    // then, and the scene hears of it (the advertising pause).
    lifecycle.Paused.Add(
        [this, &scene](bool paused)
        {
            scene.SendApplicationPause(paused);
            if (paused)
            {
                app.SaveProfile();
            }
        });
    lifecycle.ListenToSdl();

    // The demo plays as the headless run does; its reports are made only so the driver knows when a
    // final screen may be left.
    reports = options.demo ? app.MakeCollector() : nullptr;
    driver = reports ? app.MakeDriver(*reports) : nullptr;
    frameLimit =
        options.frames ? *options.frames : (options.screenshot ? WindowLoop::DEFAULT_SCREENSHOT_FRAMES : 0);
    clock.emplace(options.fixedClock);
    return true;
}

bool WindowSession::Frame()
{
    const Options& options = app.GetOptions();
    Engine::Scene& scene = app.GetScene();
    Engine::Input& input = app.GetInput();
    input.BeginFrame();
    if (!PollEvents(*window, app.GetDisplay(), *feed, *painter))
    {
        return false;
    }
    if (lifecycle.IsPaused() && !options.fixedClock)
    {
        // Minimised: nothing to draw and nothing should move.
        IdleInBackground();
        clock->Restart();
        return true;
    }
    const float dt = clock->Tick();
    if (app.GetMeta() && app.GetMeta()->IsStarted() && app.GetMeta()->Game().IsPlaying())
    {
        app.GetMatchFrameTimes().Add(clock->RealSeconds());
    }
    if (driver)
    {
        driver->BeforeFrame();
    }
    app.RunDebugOverlay(Engine::Vec2(window->WindowSize()), dt);
    scene.Frame(dt);
    if (reports)
    {
        reports->AfterFrame();
    }
    if (!cheats && app.GetMeta() && app.GetMeta()->IsStarted())
    {
        // Keys and the gamepad steer from the first frame the match controller exists.
        Tarvik::Core::Meta& meta = *app.GetMeta();
        cheats = &scene.CreateObject("GameCheats")
                      .AddComponent<Tarvik::Debug::GameCheats>(meta.Game(), meta, app.GetConfig());
        cheats->SetCheatsAllowed(options.cheats);
    }
    particles.Update(scene, scene.GetTime().DeltaTime());
    app.GetAudio().Update(scene.GetTime().UnscaledDeltaTime());

    // The scene is drawn only where this frame's interface leaves it to be seen.
    const Engine::WindowBox shown = painter->SceneShownArea(scene, window->WindowSize());
    renderer->SetShownArea(shown.min, shown.max);
    renderer->Render(scene, dt);
    const Engine::Camera* camera = Engine::Camera::Main(scene);
    painter->Draw(
        scene, window->WindowSize(), window->DrawableSize(),
        [&](const Engine::Vec3& world) { return renderer->WorldToScreen(world); },
        camera ? camera->FieldOfView() : 60.0f);
    painter->DrawOverlay(app.GetDebugOverlay());
    const bool last = frameLimit > 0 && frame >= frameLimit;
    if (last && options.screenshot && !WriteScreenshot(*window, *options.screenshot, frame))
    {
        status = 1;
    }
    if (frameDrawn)
    {
        frameDrawn(DrawnFrame{frame, renderer->Stats().drawCalls, renderer->Stats().triangles});
    }
    window->Present();
    bool more = !last;
    if (const auto failure = app.StorageFailure())
    {
        // The machine refused a save: the player hears of it now, not at the next start.
        std::fprintf(stderr, "sinkhole-derby: %s\n", failure->c_str());
        status = 1;
        more = false;
    }
    clock->Pace();
    ++frame;
    return more;
}

int WindowSession::Finish()
{
    if (const FrameTimes& times = app.GetMatchFrameTimes(); times.Count() > 0)
    {
        spdlog::info("[Window] median frame {:.2f} ms over the last {} frames of play", times.MedianMs(),
                     times.Count());
    }
    lifecycle.StopListening();
    app.SaveProfile();
    return status;
}

} // namespace

int WindowLoop::Run(const FrameHook& frameDrawn)
{
    // Shared by the two steps of the loop; the browser's loop keeps them after this call unwinds.
    auto session = std::make_shared<WindowSession>(app, frameDrawn);
    if (!session->Open())
    {
        return 1;
    }
    ExposeToPage(app);
    return RunMainLoop([session] { return session->Frame(); }, [session] { return session->Finish(); });
}

} // namespace App
