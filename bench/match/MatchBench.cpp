// Whole headless matches of the standard arena (30 x 30 tiles, 20 bots) on one core, through the real
// game: data, scene, screens, driver and autopilot. Reports simulated seconds per wall second, the
// physics step cost and the peak memory of the process.
//   bench_match [MATCHES]   (default 3)

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"

#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// The shipped data with the standard arena's field size and bot count.
fs::path StandardArenaData()
{
    const fs::path root = fs::temp_directory_path() / "sinkhole-derby-bench-match";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(App::DataRoot(), root, fs::copy_options::recursive);
    const auto patch = [&](const char* file, const std::vector<std::pair<std::string, std::string>>& values)
    {
        const fs::path path = root / "config" / file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string json = text.str();
        for (const auto& [field, value] : values)
        {
            json = std::regex_replace(json, std::regex("\"" + field + "\": [0-9.]+"),
                                      "\"" + field + "\": " + value);
        }
        std::ofstream(path) << json;
    };
    patch("GameFieldConfig.json", {{"fieldSize", "30"}});
    patch("BotsConfig.json",
          {{"botsCount", "20"}, {"botsCountAfterIncrease", "20"}, {"botsSpawnRadius", "15.0"}});
    return root;
}
} // namespace

int main(int argc, char** argv)
{
    const int matches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Engine::InitLog();
    spdlog::set_level(spdlog::level::warn);
    const fs::path data = StandardArenaData();
    const fs::path profile = fs::temp_directory_path() / "sinkhole-derby-bench-match-profile";
    fs::remove_all(profile);
    Engine::Random::Shared().Seed(2026);

    App::Options options;
    options.headless = true;
    options.matches = matches;
    options.dataDir = profile.string();
    App::GameApp app(options);
    app.Load(data);
    app.BuildScene();
    double simulated = 0;
    const auto started = std::chrono::steady_clock::now();
    const int status = app.RunHeadless(
        [&](const App::MatchStats& stats)
        {
            std::printf("match %d: %.1f s simulated, %d bots, player place %d\n", stats.index,
                        stats.simulatedSeconds, stats.bots, stats.playerPlace);
        });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    simulated = app.GetScene().GetTime().TimeSinceStart();
    const auto& physics = app.GetPhysics();
    const double stepMicros =
        physics.StepCount() > 0 ? physics.StepWallSeconds() / physics.StepCount() * 1e6 : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf(
        "%lld physics steps, %.1f s simulated in %.2f s of wall time; physics %.1f%% of the wall time\n",
        static_cast<long long>(physics.StepCount()), simulated, wall,
        100.0 * physics.StepWallSeconds() / std::max(wall, 1e-9));
    std::printf("match: %.1f times real time, %.1f us/physics step, peak %.1f MB\n",
                simulated / std::max(wall, 1e-9), stepMicros, peakMb);
    return status;
}
