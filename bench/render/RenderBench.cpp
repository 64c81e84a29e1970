// Drawing a running match: the standard arena (30 x 30 tiles, 20 bots) and a big one (50 x 50), each
// played by the autopilot in a 540 x 960 window drawn offscreen, 600 frames of the match screen timed.
// Reports the median and 95th-percentile frame time of the standard arena, the draw calls per frame of
// both (instancing keeps them equal) with their least and most and the triangles drawn, and the peak
// memory of the process. After the timed frames each run also times one full-screen layer (a quad over
// the whole window, depth-tested and blended, the least a pass over every pixel costs) in the same
// window, and gives the frame's median in such layers: a figure that holds on a faster or slower machine.
// With --passes the renderer's pass probe waits for the driver after each part of the frame and prints
// the median of each part in milliseconds and layers (the waits make the frame itself slower: the split
// tells where the time goes, the plain run how long a frame takes), beside the main thread's CPU time in
// each part. Run with LP_NUM_THREADS=0 the software rasteriser shades on the main thread at each wait, so
// that the CPU column counts the pixels too and holds on a loaded machine.
//   bench_render [--passes] [FRAMES]   (default 600)

#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "engine/core/Log.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/PassProbe.h"
#include "game/Core/Game.h"
#include "game/Core/Meta.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/GameScreen.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace
{

/// The CPU time the calling thread has used, milliseconds.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// The parts of a frame the split tells apart, in the order they run.
enum Part
{
    GAME,        ///< the previous frame shown, input and the game's update, up to the scene's drawing
    CLEAR,       ///< colour and depth cleared
    TILES,       ///< the field's tiles
    CARS_PROPS,  ///< every other opaque mesh: cars, pickups, the rim, the scenery
    BACKGROUNDS, ///< the large opaque backgrounds (ground, sea)
    SHADOWS,     ///< blob shadows
    PARTICLES,   ///< particles
    TRANSPARENT, ///< transparent meshes
    UI_BUILD,    ///< the interface's and the world labels' vertices built on the CPU
    UI,          ///< the interface uploaded and drawn
    PARTS
};
constexpr std::array<const char*, PARTS> PART_NAMES = {
    "shown, input, game", "clear",       "tiles",           "cars and props", "backgrounds", "shadows",
    "particles",          "transparent", "interface built", "interface drawn"};

/// Times each part of the frames with a wait for the driver at the end of each.
class PassSplit
{
public:
    /// Starts a frame's split at the end of the previous frame.
    void FrameEnded()
    {
        glFinish();
        Add(UI, 0);
        if (recording)
        {
            frames.push_back(current);
            cpuFrames.push_back(currentCpu);
            triangleFrames.push_back(currentTriangles);
            waitFrames.push_back(currentWaits);
        }
        current = {};
        currentCpu = {};
        currentTriangles = {};
        currentWaits = {};
    }

    /// Whether the frame now ending belongs to the timed ones.
    void SetRecording(bool value) { recording = value; }

    /// Installs the renderer's probe for this split.
    void Install()
    {
        Engine::PassProbe::Install(
            [this](Engine::FramePass pass, Engine::UnitShape shape, int triangles)
            {
                glFinish();
                Add(PartOf(pass, shape), triangles);
            });
    }

    /// The median of each part over the recorded frames, milliseconds.
    std::array<double, PARTS> Medians() const { return MediansOf(frames); }
    /// The median main-thread CPU time of each part over the recorded frames, milliseconds.
    std::array<double, PARTS> CpuMedians() const { return MediansOf(cpuFrames); }
    /// The median triangles of each part over the recorded frames.
    std::array<double, PARTS> Triangles() const { return MediansOf(triangleFrames); }
    /// The median number of waits each part took (one per batch drawn).
    std::array<double, PARTS> Waits() const { return MediansOf(waitFrames); }

private:
    static Part PartOf(Engine::FramePass pass, Engine::UnitShape shape)
    {
        switch (pass)
        {
        case Engine::FramePass::Begin:
            return GAME;
        case Engine::FramePass::Clear:
            return CLEAR;
        case Engine::FramePass::Opaque:
            return shape == Engine::UnitShape::HexagonPrism || shape == Engine::UnitShape::HexagonTop
                       ? TILES
                       : CARS_PROPS;
        case Engine::FramePass::Background:
            return BACKGROUNDS;
        case Engine::FramePass::Shadows:
            return SHADOWS;
        case Engine::FramePass::Particles:
            return PARTICLES;
        case Engine::FramePass::Interface:
            return UI_BUILD;
        case Engine::FramePass::Transparent:
            break;
        }
        return TRANSPARENT;
    }

    void Add(Part part, int triangles)
    {
        const auto now = std::chrono::steady_clock::now();
        const double cpuNow = ThreadCpuMs();
        currentCpu[part] += cpuNow - lastCpu;
        lastCpu = cpuNow;
        current[part] += std::chrono::duration<double, std::milli>(now - last).count();
        currentTriangles[part] += triangles;
        ++currentWaits[part];
        last = now;
    }

    static std::array<double, PARTS> MediansOf(const std::vector<std::array<double, PARTS>>& rows);

    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    double lastCpu = ThreadCpuMs();
    std::array<double, PARTS> current{};
    std::array<double, PARTS> currentCpu{};
    std::array<double, PARTS> currentTriangles{};
    std::array<double, PARTS> currentWaits{};
    std::vector<std::array<double, PARTS>> frames;
    std::vector<std::array<double, PARTS>> cpuFrames;
    std::vector<std::array<double, PARTS>> triangleFrames;
    std::vector<std::array<double, PARTS>> waitFrames;
    bool recording = false;
};

struct ArenaResult
{
    std::vector<double> frameMs;           ///< wall time of each timed frame, milliseconds
    std::vector<double> drawCalls;         ///< draw calls of each timed frame
    std::vector<double> triangles;         ///< scene triangles of each timed frame
    double layerMs = 0;                    ///< one full-screen depth-tested blended layer, milliseconds
    double layerCpuMs = 0;                 ///< the main thread's CPU time for that layer, milliseconds
    std::array<double, PARTS> partMs{};    ///< median of each part of the frame with --passes, milliseconds
    std::array<double, PARTS> partCpuMs{}; ///< median main-thread CPU time of each part, milliseconds
    std::array<double, PARTS> partTriangles{}; ///< median triangles of each part with --passes
    std::array<double, PARTS> partWaits{};     ///< median waits of each part with --passes
    double waitMs = 0; ///< what one wait for the driver costs after a small draw, milliseconds
    int status = 0;
};

constexpr const char* LAYER_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.5, 1.0); }
)";
constexpr const char* LAYER_FRAGMENT = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = uColor; }
)";
/// Layers drawn between two waits for the rasteriser, and the rounds of them timed.
constexpr int LAYERS_PER_ROUND = 16;
constexpr int LAYER_ROUNDS = 7;

double Percentile(std::vector<double> values, double fraction);

std::array<double, PARTS> PassSplit::MediansOf(const std::vector<std::array<double, PARTS>>& rows)
{
    std::array<double, PARTS> medians{};
    for (int part = 0; part < PARTS; ++part)
    {
        std::vector<double> values;
        for (const auto& frame : rows)
        {
            values.push_back(frame[part]);
        }
        medians[part] = Percentile(values, 0.5);
    }
    return medians;
}

/// The time one full-screen layer takes in the current context: a quad over the whole viewport at one
/// depth, depth test on (it passes), blended, drawn LAYERS_PER_ROUND times between two glFinish calls;
/// the median of LAYER_ROUNDS rounds, milliseconds per layer.
double TimeOneLayer(double* cpuMs)
{
    const Engine::GlProgram program("layer", "#version 330 core", false, LAYER_VERTEX, LAYER_FRAGMENT);
    constexpr float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint array = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glUseProgram(program.Id());
    glUniform4f(program.Uniform("uColor"), 0.3f, 0.5f, 0.7f, 0.5f);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_DEPTH_BUFFER_BIT);
    std::vector<double> perLayer;
    std::vector<double> cpuPerLayer;
    for (int round = 0; round < LAYER_ROUNDS; ++round)
    {
        glFinish();
        const double cpuStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        for (int layer = 0; layer < LAYERS_PER_ROUND; ++layer)
        {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        perLayer.push_back(std::chrono::duration<double, std::milli>(end - start).count() / LAYERS_PER_ROUND);
        cpuPerLayer.push_back((ThreadCpuMs() - cpuStart) / LAYERS_PER_ROUND);
    }
    *cpuMs = Percentile(cpuPerLayer, 0.5);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &array);
    return Percentile(perLayer, 0.5);
}

/// What waiting for the driver costs by itself: a one-pixel scissored clear and a glFinish, the median
/// of LAYER_ROUNDS * LAYERS_PER_ROUND such waits, milliseconds. Each part of the split pays it once per
/// wait.
double TimeOneWait()
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    std::vector<double> waits;
    for (int i = 0; i < LAYER_ROUNDS * LAYERS_PER_ROUND; ++i)
    {
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        waits.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    glDisable(GL_SCISSOR_TEST);
    return Percentile(waits, 0.5);
}

void Patch(const fs::path& file, const nlohmann::json& changes)
{
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str());
    json.merge_patch(changes);
    std::ofstream(file) << json.dump(2);
}

// The shipped data with the arena's field size and the standard bot count; a short loading screen.
fs::path ArenaData(int fieldSize)
{
    const fs::path root =
        fs::temp_directory_path() / ("sinkhole-derby-bench-render-" + std::to_string(fieldSize));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(App::DataRoot(), root, fs::copy_options::recursive);
    Patch(root / "config/GameFieldConfig.json", {{"fieldSize", fieldSize}});
    Patch(root / "config/BotsConfig.json",
          {{"botsCount", 20}, {"botsCountAfterIncrease", 20}, {"botsSpawnRadius", 15.0}});
    Patch(root / "config/GameConfig.json", {{"maxLoadingTimeSec", 0.2}});
    return root;
}

bool OnMatchScreen(App::GameApp& app)
{
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    return app.GetMeta() && app.GetMeta()->IsStarted() && app.GetMeta()->Game().IsPlaying() && controller &&
           dynamic_cast<Tarvik::UI::GameScreen*>(controller->CurrentScreen()) != nullptr;
}

ArenaResult DrawArena(int fieldSize, int frames, std::uint64_t seed, bool passes)
{
    const fs::path profile = fs::temp_directory_path() / "sinkhole-derby-bench-render-profile";
    fs::remove_all(profile);
    App::Options options;
    options.seed = seed;
    options.demo = true;
    options.fixedClock = true;
    options.dataDir = profile.string();
    options.frames = 20000; // a limit only: the run ends once the frames are timed
    App::GameApp app(options);
    app.Load(ArenaData(fieldSize));
    app.BuildScene();

    ArenaResult result;
    PassSplit split;
    if (passes)
    {
        split.Install();
    }
    auto last = std::chrono::steady_clock::now();
    bool timing = false;
    result.status = app.RunWindow(
        [&](const App::DrawnFrame& frame)
        {
            if (passes)
            {
                split.SetRecording(timing && OnMatchScreen(app) &&
                                   static_cast<int>(result.frameMs.size()) < frames);
                split.FrameEnded();
            }
            const auto now = std::chrono::steady_clock::now();
            if (static_cast<int>(result.frameMs.size()) >= frames)
            {
                return;
            }
            const bool onMatch = OnMatchScreen(app);
            // A frame counts from the end of the previous one, so it includes showing it.
            if (timing && onMatch)
            {
                result.frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
                result.drawCalls.push_back(frame.drawCalls);
                result.triangles.push_back(frame.triangles);
            }
            // Enough frames, or the player's match is over: the window closes.
            if (static_cast<int>(result.frameMs.size()) == frames || (!onMatch && !result.frameMs.empty()))
            {
                result.layerMs = result.layerMs > 0 ? result.layerMs : TimeOneLayer(&result.layerCpuMs);
                result.waitMs = passes && result.waitMs == 0 ? TimeOneWait() : result.waitMs;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
            timing = onMatch;
            last = std::chrono::steady_clock::now();
        });
    Engine::PassProbe::Install({});
    result.partMs = split.Medians();
    result.partCpuMs = split.CpuMedians();
    result.partTriangles = split.Triangles();
    result.partWaits = split.Waits();
    return result;
}

/// The arena drawn for `frames` frames of one match; seeds are tried in turn until the player's match
/// lasts that long.
ArenaResult DrawMatch(int fieldSize, int frames, bool passes)
{
    ArenaResult result;
    for (std::uint64_t seed = 2026; seed < 2036; ++seed)
    {
        result = DrawArena(fieldSize, frames, seed, passes);
        if (static_cast<int>(result.frameMs.size()) >= frames || result.status != 0)
        {
            break;
        }
        std::printf("%dx%d: the match of seed %llu ended after %zu frames; the next seed\n", fieldSize,
                    fieldSize, static_cast<unsigned long long>(seed), result.frameMs.size());
    }
    return result;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
    {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

/// The median frame in full-screen layers measured in the same window.
double Layers(const ArenaResult& arena)
{
    return arena.layerMs > 0 ? Percentile(arena.frameMs, 0.5) / arena.layerMs : 0;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 600;
    bool passes = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::string_view(argv[i]) == "--passes")
        {
            passes = true;
        }
        else
        {
            frames = std::max(1, std::atoi(argv[i]));
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    Engine::InitLog();
    spdlog::set_level(spdlog::level::warn);

    const ArenaResult standard = DrawMatch(30, frames, passes);
    const ArenaResult big = DrawMatch(50, frames, passes);
    for (const auto& [name, arena] : {std::pair{"30x30", &standard}, std::pair{"50x50", &big}})
    {
        std::printf("%s: %zu frames, median %.2f ms (%.1f layers of %.2f ms), p95 %.2f ms, max %.2f ms; draw "
                    "calls median %.0f, least %.0f, most %.0f; triangles median %.0f, most %.0f\n",
                    name, arena->frameMs.size(), Percentile(arena->frameMs, 0.5), Layers(*arena),
                    arena->layerMs, Percentile(arena->frameMs, 0.95), Percentile(arena->frameMs, 1.0),
                    Percentile(arena->drawCalls, 0.5), Percentile(arena->drawCalls, 0.0),
                    Percentile(arena->drawCalls, 1.0), Percentile(arena->triangles, 0.5),
                    Percentile(arena->triangles, 1.0));
        if (passes)
        {
            // Each part is given less the waits it took, so that a part drawn in many batches is not
            // charged for the waiting itself.
            const double layer = arena->layerMs > 0 ? arena->layerMs : 1.0;
            double sum = 0;
            double cpuSum = 0;
            for (int part = 0; part < PARTS; ++part)
            {
                const double ms = std::max(0.0, arena->partMs[part] - arena->partWaits[part] * arena->waitMs);
                sum += ms;
                cpuSum += arena->partCpuMs[part];
                std::printf("  %-20s %6.2f ms %5.2f layers %7.0f triangles %3.0f waits, cpu %6.3f ms\n",
                            PART_NAMES[part], ms, ms / layer, arena->partTriangles[part],
                            arena->partWaits[part], arena->partCpuMs[part]);
            }
            std::printf(
                "  %-20s %6.2f ms %5.2f layers (one wait for the driver, %.3f ms, taken off each), cpu "
                "%6.3f ms\n",
                "sum of parts", sum, sum / layer, arena->waitMs, cpuSum);
            std::printf("  one layer's cpu %.3f ms: the parts' cpu is %.2f layers\n", arena->layerCpuMs,
                        arena->layerCpuMs > 0 ? cpuSum / arena->layerCpuMs : 0.0);
        }
    }
    if (static_cast<int>(standard.frameMs.size()) < frames || static_cast<int>(big.frameMs.size()) < frames)
    {
        std::fprintf(stderr, "bench_render: no match lasted %d frames\n", frames);
    }
    benchmark::DoNotOptimize(standard.frameMs.data());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("50x50 against 30x30: %.2fx the median frame\n",
                Percentile(big.frameMs, 0.5) / std::max(Percentile(standard.frameMs, 0.5), 1e-9));
    std::printf(
        "render: median %.2f ms (%.1f layers), p95 %.2f ms, draw calls %.0f (30x30) %.0f (50x50), peak "
        "%.1f MB\n",
        Percentile(standard.frameMs, 0.5), Layers(standard), Percentile(standard.frameMs, 0.95),
        Percentile(standard.drawCalls, 0.5), Percentile(big.drawCalls, 0.5),
        static_cast<double>(usage.ru_maxrss) / 1024.0);
    return standard.status != 0 ? standard.status : big.status;
}
