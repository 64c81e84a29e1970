// Whole headless matches of the standard arena (30 x 30 tiles, 20 bots) on one core, through the real
// game: data, scene, screens, driver and autopilot. Runs once from a first-level profile and once from a
// profile where pickups, rockets and trampolines are all on, each in its own process so that the peak
// memory of one does not hide the other. Reports simulated seconds per wall second, the physics step
// cost and the peak memory of each run; the last line holds the worst of them.
//   bench_match [MATCHES] [LEVEL...]   (default 3 matches, levels 1 and 6)

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"

#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
/// The level where every booster of the field (pickups, rockets, trampolines) is on.
constexpr int ALL_FEATURES_LEVEL = 6;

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

struct RunFigures
{
    int status = 1;
    double timesRealTime = 0;
    double stepMicros = 0;
    double peakMb = 0;
};

// One run from a fresh profile at `level`; prints its own lines and returns its figures.
RunFigures RunMatches(const fs::path& data, int matches, int level)
{
    Engine::InitLog();
    spdlog::set_level(spdlog::level::warn);
    const fs::path profile =
        fs::temp_directory_path() / ("sinkhole-derby-bench-match-profile-" + std::to_string(level));
    fs::remove_all(profile);

    App::Options options;
    options.seed = 2026;
    options.headless = true;
    options.matches = matches;
    options.level = level;
    options.dataDir = profile.string();
    App::GameApp app(options);
    app.Load(data);
    app.BuildScene();
    const auto started = std::chrono::steady_clock::now();
    RunFigures figures;
    figures.status = app.RunHeadless(
        [&](const App::MatchStats& stats)
        {
            std::printf("match %d: %.1f s simulated, %d bots, player place %d\n", stats.index,
                        stats.simulatedSeconds, stats.bots, stats.playerPlace);
        });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double simulated = app.GetScene().GetTime().TimeSinceStart();
    const auto& physics = app.GetPhysics();
    figures.stepMicros = physics.StepCount() > 0 ? physics.StepWallSeconds() / physics.StepCount() * 1e6 : 0;
    figures.timesRealTime = simulated / std::max(wall, 1e-9);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figures.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf(
        "level %d: %lld physics steps, %.1f s simulated in %.2f s of wall time; physics %.1f%% of the "
        "wall time\n",
        level, static_cast<long long>(physics.StepCount()), simulated, wall,
        100.0 * physics.StepWallSeconds() / std::max(wall, 1e-9));
    std::fflush(stdout);
    return figures;
}

// Runs RunMatches in a child process and reads its figures back through a pipe.
RunFigures RunInChild(const fs::path& data, int matches, int level)
{
    int channel[2];
    if (pipe(channel) != 0)
    {
        std::perror("pipe");
        return {};
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror("fork");
        return {};
    }
    if (child == 0)
    {
        close(channel[0]);
        const RunFigures figures = RunMatches(data, matches, level);
        const bool written = write(channel[1], &figures, sizeof figures) == sizeof figures;
        close(channel[1]);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    RunFigures figures;
    if (read(channel[0], &figures, sizeof figures) != sizeof figures)
    {
        figures = {};
    }
    close(channel[0]);
    int exitStatus = 0;
    waitpid(child, &exitStatus, 0);
    return figures;
}
} // namespace

int main(int argc, char** argv)
{
    const int matches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<int> levels;
    for (int i = 2; i < argc; ++i)
    {
        levels.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (levels.empty())
    {
        levels = {1, ALL_FEATURES_LEVEL};
    }
    const fs::path data = StandardArenaData();
    int status = 0;
    RunFigures slowest;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const RunFigures figures = RunInChild(data, matches, levels[i]);
        status = std::max(status, figures.status);
        std::printf("match at level %d: %.1f times real time, %.1f us/physics step, peak %.1f MB\n",
                    levels[i], figures.timesRealTime, figures.stepMicros, figures.peakMb);
        if (i == 0 || figures.timesRealTime < slowest.timesRealTime)
        {
            slowest.timesRealTime = figures.timesRealTime;
        }
        slowest.stepMicros = std::max(slowest.stepMicros, figures.stepMicros);
        slowest.peakMb = std::max(slowest.peakMb, figures.peakMb);
    }
    // The summary holds the worst of the runs: the slowest speed, the dearest step, the highest peak.
    std::printf("match: %.1f times real time, %.1f us/physics step, peak %.1f MB\n", slowest.timesRealTime,
                slowest.stepMicros, slowest.peakMb);
    return status;
}
