// bench_physics: the standard arena (900 hexagon tiles, 20 cars with trigger capsules, a tenth of
// the tiles sinking at any time) stepped through our physics layer and through a bare Bullet world
// on the same bodies and inputs, in alternating rounds; the same again with 40 cars. Prints the
// time per step (the fastest round of each world, in thread CPU time, so other load on the machine
// does not count), heap allocations per step, memory, both worlds' trigger counts, and a lockstep
// check in which our world tests its triggers on the bare world's car poses. The last line is the
// summary that scripts read.

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ArenaScript.h"
#include "CountingAllocator.h"
#include "IArenaWorld.h"

namespace
{

using Bench::ArenaScript;
using Bench::IArenaWorld;
using Bench::TriggerCounts;

constexpr int WARM_UP_STEPS = 50; // cars land before timing starts
constexpr int TIMED_STEPS = 2000; // forty seconds of play per round
constexpr int ROUNDS = 7;         // rounds per world, alternating
constexpr int LOCKSTEP_STEPS = 3000;
constexpr int CROWD_CARS = 40; // the crowded field, printed beside the standard one

using MakeWorld = std::function<std::unique_ptr<IArenaWorld>(const ArenaScript&)>;

struct Result
{
    double bestMicros = 1e30;  // fastest round, thread CPU microseconds per step
    double bestWall = 1e30;    // fastest round, wall-clock microseconds per step
    std::size_t heapBytes = 0; // heap held by the world after warm-up
    TriggerCounts counts;      // over warm-up and timed steps of the last round
    bool countsRepeat = true;  // every round counted the same
    double heapAllocs = 0;     // operator new calls per timed step, last round
    double bulletAllocs = 0;   // Bullet allocator calls per timed step, last round
    int runs = 0;
};

Result ours;
Result bare;
Result oursCrowd;
Result bareCrowd;

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void RunArena(benchmark::State& state, Result& result, const MakeWorld& make, int cars)
{
    ArenaScript script(cars);
    const std::size_t heapBefore = HeapInUse();
    std::unique_ptr<IArenaWorld> world = make(script);
    for (int i = 0; i < WARM_UP_STEPS; ++i)
    {
        script.Advance();
        world->Step(script);
    }
    const std::size_t heap = HeapInUse() - heapBefore;
    Bench::StartCounting();
    const double cpuStart = ThreadSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        script.Advance();
        world->Step(script);
    }
    const double cpuEnd = ThreadSeconds();
    const Bench::AllocationCount allocs = Bench::StopCounting();
    const double steps = static_cast<double>(state.iterations());
    const double micros = (cpuEnd - cpuStart) * 1e6 / steps;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() * 1e6 / steps;
    const TriggerCounts counts = world->Counts();
    result.countsRepeat = result.countsRepeat && (result.runs == 0 || counts == result.counts);
    result.counts = counts;
    result.bestMicros = std::min(result.bestMicros, micros);
    result.bestWall = std::min(result.bestWall, wall);
    result.heapBytes = heap;
    result.heapAllocs = static_cast<double>(allocs.heap) / steps;
    result.bulletAllocs = static_cast<double>(allocs.bullet) / steps;
    ++result.runs;
    state.counters["cpu_us_per_step"] = micros;
    state.counters["heap_KiB"] = static_cast<double>(heap) / 1024.0;
}

void PrintCounts(const char* name, const TriggerCounts& c, const char* note)
{
    std::printf("triggers %s: tile enters %lld exits %lld, other enters %lld exits %lld, respawns %lld%s\n",
                name, static_cast<long long>(c.tileEnters), static_cast<long long>(c.tileExits),
                static_cast<long long>(c.otherEnters), static_cast<long long>(c.otherExits),
                static_cast<long long>(c.respawns), note);
}

// The bare world drives; ours is put on the bare world's car poses before every step, so both test
// their triggers on the same shapes at the same places.
void Lockstep()
{
    ArenaScript bareScript;
    ArenaScript ourScript;
    std::unique_ptr<IArenaWorld> driver = Bench::MakeBareArena(bareScript);
    std::unique_ptr<IArenaWorld> follower = Bench::MakeOurArena(ourScript);
    for (int i = 0; i < LOCKSTEP_STEPS; ++i)
    {
        bareScript.Advance();
        ourScript.Advance();
        const std::vector<Bench::CarPose> poses = driver->CarPoses();
        driver->Step(bareScript);
        follower->PlaceCars(poses);
        follower->Step(ourScript);
    }
    const TriggerCounts a = follower->Counts();
    const TriggerCounts b = driver->Counts();
    std::printf("lockstep over %d steps on the same car poses:\n", LOCKSTEP_STEPS);
    PrintCounts("ours", a, "");
    PrintCounts("bare", b, "");
    const auto percent = [](std::int64_t x, std::int64_t y)
    { return y == 0 ? 0.0 : 100.0 * static_cast<double>(x - y) / static_cast<double>(y); };
    std::printf("lockstep trigger counts %s (tile enters %+.2f%%, other enters %+.2f%%)\n",
                a == b ? "agree" : "differ", percent(a.tileEnters, b.tileEnters),
                percent(a.otherEnters, b.otherEnters));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    Bench::InstallBulletCounter();
    for (int round = 0; round < ROUNDS; ++round)
    {
        const std::string suffix = "/round:" + std::to_string(round);
        const auto add = [&](const std::string& name, Result& result, MakeWorld make, int cars)
        {
            benchmark::RegisterBenchmark((name + suffix).c_str(), [&result, make, cars](benchmark::State& s)
                                         { RunArena(s, result, make, cars); })
                ->Iterations(TIMED_STEPS)
                ->Unit(benchmark::kMicrosecond);
        };
        add("OurWorld", ours, Bench::MakeOurArena, ArenaScript::CARS);
        add("BareBullet", bare, Bench::MakeBareArena, ArenaScript::CARS);
        add("OurWorld40", oursCrowd, Bench::MakeOurArena, CROWD_CARS);
        add("BareBullet40", bareCrowd, Bench::MakeBareArena, CROWD_CARS);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ours.runs == 0 || bare.runs == 0)
    {
        std::printf("physics: a filter left out one of the worlds; no summary\n");
        return 1;
    }
    std::printf("free run (each world drives its own cars; their paths part after a few seconds):\n");
    PrintCounts("ours", ours.counts, ours.countsRepeat ? "" : " (NOT repeatable)");
    PrintCounts("bare", bare.counts, bare.countsRepeat ? "" : " (NOT repeatable)");
    Lockstep();
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("memory: ours %.0f KiB heap, bare %.0f KiB heap, process peak RSS %.1f MiB\n",
                static_cast<double>(ours.heapBytes) / 1024.0, static_cast<double>(bare.heapBytes) / 1024.0,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("wall clock, fastest round: ours %.1f us/step, bare %.1f us/step\n", ours.bestWall,
                bare.bestWall);
    std::printf("allocs/step: ours %.2f (operator new %.2f, Bullet %.2f), bare %.2f\n",
                ours.heapAllocs + ours.bulletAllocs, ours.heapAllocs, ours.bulletAllocs,
                bare.heapAllocs + bare.bulletAllocs);
    if (oursCrowd.runs > 0 && bareCrowd.runs > 0)
    {
        std::printf("at %d cars: ours %.1f us/step, bare %.1f us/step, speedup %.1f\n", CROWD_CARS,
                    oursCrowd.bestMicros, bareCrowd.bestMicros, bareCrowd.bestMicros / oursCrowd.bestMicros);
    }
    std::printf("physics: ours %.1f us/step, bare %.1f us/step, speedup %.1f\n", ours.bestMicros,
                bare.bestMicros, bare.bestMicros / ours.bestMicros);
    return 0;
}
