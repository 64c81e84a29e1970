// Whole headless matches of the standard arena (30 x 30 tiles, 20 bots) on one core, through the real
// game: data, scene, screens, driver and autopilot. Runs once from a first-level profile and once from a
// profile where pickups, rockets and trampolines are all on, each in its own process so that the peak
// memory of one does not hide the other. Reports simulated seconds per wall second and per second of the
// game thread's CPU time, the physics step cost, the heap allocations per physics step in the steady
// state of the matches (a counting operator new) and the peak memory of each run; the last line holds the
// worst of them.
//   bench_match [MATCHES] [LEVEL...]   (default 3 matches, levels 1 and 6)
// SD_ALLOC_CENSUS=N in the environment prints the N most frequent call stacks of the counted allocations
// (AllocationCensus.h).

#include "AllocationCensus.h"
#include "app/GameApp.h"
#include "app/MatchStatsCollector.h"
#include "common/ChildRun.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsScene.h"

#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Heap allocations made on the game's thread while counting is on; other threads (the settings writer,
// the analytics recorder) are left out, as they do not run the match.
thread_local bool countAllocations = false;
thread_local std::uint64_t allocationCount = 0;

void* CountedAllocate(std::size_t size, std::size_t alignment)
{
    if (countAllocations)
    {
        ++allocationCount;
        Bench::RecordAllocation();
    }
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) /
                                                           alignment * alignment)
                       : std::malloc(std::max<std::size_t>(size, 1));
    return memory;
}

// Out of line, so that the compiler does not pair a free() it can see with the operator new it replaced.
[[gnu::noinline]] void CountedFree(void* memory) noexcept
{
    std::free(memory);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* memory = CountedAllocate(size, 0))
    {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* memory = CountedAllocate(size, static_cast<std::size_t>(alignment)))
    {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}
void operator delete(void* memory) noexcept
{
    CountedFree(memory);
}
void operator delete[](void* memory) noexcept
{
    CountedFree(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    CountedFree(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    CountedFree(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    CountedFree(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    CountedFree(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    CountedFree(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    CountedFree(memory);
}

namespace
{
/// Seconds of a match left out of the allocation count: the cars spawning, the countdown, the first
/// pickups appearing.
constexpr double STEADY_STATE_AFTER_SECONDS = 3.0;

// CPU time of the calling thread, in seconds.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
/// The level where every booster of the field (pickups, rockets, trampolines) is on.
constexpr int ALL_FEATURES_LEVEL = 6;

// The shipped data with the standard arena's field size and bot count.
fs::path StandardArenaData()
{
    // One folder per process, so that runs side by side (a profiler beside a timing) do not share it.
    const fs::path root =
        fs::temp_directory_path() / ("sinkhole-derby-bench-match-" + std::to_string(getpid()));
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
    double timesRealTimeCpu = 0;
    double stepMicros = 0;
    double allocsPerStep = 0;
    double peakMb = 0;
};

// One run from a fresh profile at `level`; prints its own lines and returns its figures.
RunFigures RunMatches(const fs::path& data, int matches, int level)
{
    Engine::InitLog();
    spdlog::set_level(spdlog::level::warn);
    const fs::path profile =
        data.parent_path() / (data.filename().string() + "-profile-" + std::to_string(level));
    fs::remove_all(profile);

    Bench::StartAllocationCensus();
    App::Options options;
    options.seed = 2026;
    options.headless = true;
    options.matches = matches;
    options.level = level;
    options.dataDir = profile.string();
    App::GameApp app(options);
    app.Load(data);
    app.BuildScene();
    const auto& physics = app.GetPhysics();
    const Engine::Time& time = app.GetScene().GetTime();
    // The steady state: every frame of a match after its first seconds, until its final screen. The hook
    // runs after each frame: it closes the frame that was counted, then decides on the next one.
    double matchStarted = -1;
    std::int64_t stepsAtCountStart = 0;
    std::uint64_t allocationsAtCountStart = 0;
    std::int64_t steadySteps = 0;
    std::uint64_t steadyAllocations = 0;
    const auto afterFrame = [&](const App::MatchStatsCollector& collector)
    {
        if (countAllocations)
        {
            countAllocations = false;
            steadySteps += physics.StepCount() - stepsAtCountStart;
            steadyAllocations += allocationCount - allocationsAtCountStart;
        }
        if (!collector.Counting())
        {
            matchStarted = -1;
            return;
        }
        if (matchStarted < 0)
        {
            matchStarted = time.TimeSinceStart();
        }
        if (time.TimeSinceStart() - matchStarted >= STEADY_STATE_AFTER_SECONDS)
        {
            stepsAtCountStart = physics.StepCount();
            allocationsAtCountStart = allocationCount;
            countAllocations = true;
        }
    };
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = ThreadCpuSeconds();
    RunFigures figures;
    figures.status = app.RunHeadless(
        [&](const App::MatchStats& stats)
        {
            std::printf("match %d: %.1f s simulated, %d bots, player place %d\n", stats.index,
                        stats.simulatedSeconds, stats.bots, stats.playerPlace);
        },
        afterFrame);
    countAllocations = false;
    const double cpu = ThreadCpuSeconds() - cpuStarted;
    Bench::PrintAllocationCensus();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double simulated = time.TimeSinceStart();
    figures.stepMicros = physics.StepCount() > 0 ? physics.StepWallSeconds() / physics.StepCount() * 1e6 : 0;
    figures.timesRealTime = simulated / std::max(wall, 1e-9);
    figures.timesRealTimeCpu = simulated / std::max(cpu, 1e-9);
    figures.allocsPerStep =
        steadySteps > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadySteps) : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figures.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("level %d: %lld physics steps, %.1f s simulated in %.2f s of wall time (%.2f s of CPU time); "
                "physics %.1f%% of the wall time; %llu allocations over %lld steady-state steps\n",
                level, static_cast<long long>(physics.StepCount()), simulated, wall, cpu,
                100.0 * physics.StepWallSeconds() / std::max(wall, 1e-9),
                static_cast<unsigned long long>(steadyAllocations), static_cast<long long>(steadySteps));
    std::fflush(stdout);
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
        const RunFigures figures =
            Bench::RunInChild<RunFigures>([&] { return RunMatches(data, matches, levels[i]); });
        status = std::max(status, figures.status);
        std::printf("match at level %d: %.1f times real time (cpu %.1f times), %.1f us/physics step, %.2f "
                    "allocs/step, peak %.1f MB\n",
                    levels[i], figures.timesRealTime, figures.timesRealTimeCpu, figures.stepMicros,
                    figures.allocsPerStep, figures.peakMb);
        if (i == 0 || figures.timesRealTime < slowest.timesRealTime)
        {
            slowest.timesRealTime = figures.timesRealTime;
        }
        if (i == 0 || figures.timesRealTimeCpu < slowest.timesRealTimeCpu)
        {
            slowest.timesRealTimeCpu = figures.timesRealTimeCpu;
        }
        slowest.allocsPerStep = std::max(slowest.allocsPerStep, figures.allocsPerStep);
        slowest.stepMicros = std::max(slowest.stepMicros, figures.stepMicros);
        slowest.peakMb = std::max(slowest.peakMb, figures.peakMb);
    }
    // The summary holds the worst of the runs: the slowest speeds, the dearest step, the most allocations,
    // the highest peak.
    std::printf("match: %.1f times real time (cpu %.1f times), %.1f us/physics step, %.2f allocs/step, peak "
                "%.1f MB\n",
                slowest.timesRealTime, slowest.timesRealTimeCpu, slowest.stepMicros, slowest.allocsPerStep,
                slowest.peakMb);
    std::error_code ignored;
    fs::remove_all(data, ignored);
    for (const int level : levels)
    {
        fs::remove_all(data.parent_path() / (data.filename().string() + "-profile-" + std::to_string(level)),
                       ignored);
    }
    return status;
}
