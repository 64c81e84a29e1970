// bench_physics: the standard arena (900 hexagon tiles, 20 cars with trigger capsules, a tenth of
// the tiles sinking at any time) stepped through our physics layer and through a bare Bullet world
// on the same bodies and inputs. Prints time per step, memory and both worlds' trigger counts; the
// last line is the summary that scripts read.

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "ArenaScript.h"
#include "IArenaWorld.h"

namespace
{

using Bench::ArenaScript;
using Bench::IArenaWorld;
using Bench::TriggerCounts;

constexpr int WARM_UP_STEPS = 50; // cars land before timing starts
constexpr int TIMED_STEPS = 3000; // one minute of play
constexpr int REPETITIONS = 3;

struct Result
{
    double bestMicros = 1e30;  // fastest repetition, microseconds per step
    std::size_t heapBytes = 0; // heap held by the world after warm-up
    TriggerCounts counts;      // over warm-up and timed steps
    bool countsRepeat = true;  // every repetition counted the same
    int runs = 0;
};

Result ours;
Result bare;

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void RunArena(benchmark::State& state, Result& result,
              const std::function<std::unique_ptr<IArenaWorld>(const ArenaScript&)>& make)
{
    ArenaScript script;
    const std::size_t heapBefore = HeapInUse();
    std::unique_ptr<IArenaWorld> world = make(script);
    for (int i = 0; i < WARM_UP_STEPS; ++i)
    {
        script.Advance();
        world->Step(script);
    }
    const std::size_t heap = HeapInUse() - heapBefore;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        script.Advance();
        world->Step(script);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double micros = seconds * 1e6 / static_cast<double>(state.iterations());
    const TriggerCounts counts = world->Counts();
    result.countsRepeat = result.countsRepeat && (result.runs == 0 || counts == result.counts);
    result.counts = counts;
    result.bestMicros = std::min(result.bestMicros, micros);
    result.heapBytes = heap;
    ++result.runs;
    state.counters["us_per_step"] = micros;
    state.counters["heap_KiB"] = static_cast<double>(heap) / 1024.0;
    state.counters["tile_enters"] = static_cast<double>(counts.tileEnters);
}

void BM_OurWorld(benchmark::State& state)
{
    RunArena(state, ours, Bench::MakeOurArena);
}
void BM_BareBullet(benchmark::State& state)
{
    RunArena(state, bare, Bench::MakeBareArena);
}

BENCHMARK(BM_OurWorld)->Iterations(TIMED_STEPS)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBullet)->Iterations(TIMED_STEPS)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);

void PrintCounts(const char* name, const Result& r)
{
    std::printf("triggers %s: tile enters %lld exits %lld, other enters %lld exits %lld, respawns %lld%s\n",
                name, static_cast<long long>(r.counts.tileEnters), static_cast<long long>(r.counts.tileExits),
                static_cast<long long>(r.counts.otherEnters), static_cast<long long>(r.counts.otherExits),
                static_cast<long long>(r.counts.respawns), r.countsRepeat ? "" : " (NOT repeatable)");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ours.runs == 0 || bare.runs == 0)
    {
        std::printf("physics: a filter left out one of the worlds; no summary\n");
        return 1;
    }
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    PrintCounts("ours", ours);
    PrintCounts("bare", bare);
    std::printf("trigger counts %s\n", ours.counts == bare.counts ? "agree" : "differ");
    std::printf("memory: ours %.0f KiB heap, bare %.0f KiB heap, process peak RSS %.1f MiB\n",
                static_cast<double>(ours.heapBytes) / 1024.0, static_cast<double>(bare.heapBytes) / 1024.0,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("physics: ours %.1f us/step, bare %.1f us/step, speedup %.1f\n", ours.bestMicros,
                bare.bestMicros, bare.bestMicros / ours.bestMicros);
    return 0;
}
