// Cost of one settings write (committed and flushed to disk) plus the read that follows it, on a real
// file, for a small value and a profile-sized one. Ends with "store: set+get <us> us" for the 4 KiB case.

#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{

constexpr std::int64_t PROFILE_SIZE = 4096;
constexpr const char* SUMMARY_BENCHMARK = "SetGetRoundTrip/4096";

// A temp folder that lives as long as one benchmark run.
struct ScratchFolder
{
    std::filesystem::path path;

    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sd-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void SetGetRoundTrip(benchmark::State& state)
{
    ScratchFolder scratch;
    auto store = Engine::SettingsStore::Open(scratch.path / Engine::SettingsStore::DEFAULT_FILE_NAME);
    std::string value(static_cast<std::size_t>(state.range(0)), 'v');
    std::size_t round = 0;
    for (auto _ : state)
    {
        // A different byte each time, so every write really changes the page.
        value[round % value.size()] = static_cast<char>('a' + round % 26);
        ++round;
        store->SetString("profile", value);
        benchmark::DoNotOptimize(store->GetString("profile"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(SetGetRoundTrip)->Arg(32)->Arg(PROFILE_SIZE)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console report, plus the time of the profile-sized round trip for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.benchmark_name().rfind(SUMMARY_BENCHMARK, 0) == 0)
            {
                microseconds =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
            }
        }
    }

    std::optional<double> microseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.microseconds)
    {
        std::printf("store: set+get %.1f us\n", *reporter.microseconds);
    }
    else
    {
        std::printf("store: set+get n/a us\n");
    }
    return 0;
}
