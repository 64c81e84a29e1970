#include "AllocationCensus.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Bench
{
namespace
{
/// Frames captured per allocation, counting the census's and the allocator's own.
constexpr int CAPTURED_FRAMES = 24;
/// Frames at the top of a capture searched for the replaced operator new, above which the frames are the
/// census's and the counting allocator's own.
constexpr int OWN_FRAMES = 4;
/// Distinct call stacks the table holds; a fixed table, since nothing may be allocated while recording.
constexpr std::size_t TABLE_SIZE = 1 << 14;

struct Stack
{
    std::uint64_t count = 0;
    int depth = 0;
    std::array<void*, CAPTURED_FRAMES> frames{};
};

bool enabled = false;
int printedStacks = 0;
int printedFrames = 6;
bool recording = false;
std::uint64_t recorded = 0;
std::uint64_t lost = 0;
std::array<Stack, TABLE_SIZE>* table = nullptr;

std::uint64_t Hash(void* const* frames, int depth)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
    {
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    }
    return hash;
}

// The function holding `address`, demangled when the symbol is known (the bench links with -rdynamic).
std::string Describe(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%p", address);
        return text;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
    std::free(demangled);
    // Template arguments make a standard container's frames unreadable; the outer name says enough.
    constexpr std::size_t LONGEST = 160;
    if (name.size() > LONGEST)
    {
        name = name.substr(0, LONGEST) + "...";
    }
    return name;
}
} // namespace

bool StartAllocationCensus()
{
    const char* value = std::getenv("SD_ALLOC_CENSUS");
    if (value == nullptr || std::atoi(value) <= 0)
    {
        return false;
    }
    printedStacks = std::atoi(value);
    if (const char* depth = std::getenv("SD_ALLOC_CENSUS_DEPTH"))
    {
        printedFrames = std::clamp(std::atoi(depth), 1, CAPTURED_FRAMES - OWN_FRAMES);
    }
    table = new std::array<Stack, TABLE_SIZE>();
    // The first backtrace() loads the unwinder, which allocates: do it now, outside any count.
    std::array<void*, CAPTURED_FRAMES> warmUp{};
    backtrace(warmUp.data(), CAPTURED_FRAMES);
    enabled = true;
    return true;
}

void RecordAllocation()
{
    if (!enabled || recording)
    {
        return;
    }
    recording = true;
    std::array<void*, CAPTURED_FRAMES> frames{};
    const int depth = backtrace(frames.data(), CAPTURED_FRAMES);
    ++recorded;
    const std::uint64_t hash = Hash(frames.data(), depth);
    bool stored = false;
    for (std::size_t probe = 0; probe < 64 && !stored; ++probe)
    {
        Stack& slot = (*table)[(hash + probe) % TABLE_SIZE];
        if (slot.count == 0)
        {
            slot.depth = depth;
            slot.frames = frames;
        }
        if (slot.depth == depth && std::equal(frames.begin(), frames.begin() + depth, slot.frames.begin()))
        {
            ++slot.count;
            stored = true;
        }
    }
    lost += stored ? 0 : 1;
    recording = false;
}

void PrintAllocationCensus()
{
    if (!enabled)
    {
        return;
    }
    // Stacks that differ only below the frames shown, or in the standard library's and the file-local
    // functions' frames, are one caller to the reader: they are summed under the frames shown.
    std::map<std::string, std::uint64_t> callers;
    std::size_t stacks = 0;
    for (const Stack& stack : *table)
    {
        if (stack.count == 0)
        {
            continue;
        }
        ++stacks;
        std::vector<std::string> names;
        for (int frame = 0; frame < stack.depth; ++frame)
        {
            names.push_back(Describe(stack.frames[frame]));
        }
        int first = 0;
        for (int frame = 0; frame < std::min(stack.depth, OWN_FRAMES); ++frame)
        {
            if (names[static_cast<std::size_t>(frame)].starts_with("operator new"))
            {
                first = frame + 1;
            }
        }
        std::string key;
        int shown = 0;
        std::string previous;
        for (int frame = first; frame < stack.depth && shown < printedFrames; ++frame)
        {
            const std::string& name = names[static_cast<std::size_t>(frame)];
            const bool hidden = name.starts_with("0x") || name.starts_with("std::") ||
                                name.starts_with("void std::") || name == previous;
            previous = name;
            if (!hidden)
            {
                key += "           " + name + "\n";
                ++shown;
            }
        }
        callers[key] += stack.count;
    }
    std::vector<std::pair<std::string, std::uint64_t>> sorted(callers.begin(), callers.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf(
        "allocation census: %llu allocations recorded in %zu call stacks (%llu not stored), %zu callers\n",
        static_cast<unsigned long long>(recorded), stacks, static_cast<unsigned long long>(lost),
        sorted.size());
    const std::size_t shown = std::min<std::size_t>(sorted.size(), static_cast<std::size_t>(printedStacks));
    for (std::size_t i = 0; i < shown; ++i)
    {
        std::printf("%8llu (%5.1f%%)\n%s", static_cast<unsigned long long>(sorted[i].second),
                    100.0 * static_cast<double>(sorted[i].second) /
                        static_cast<double>(std::max<std::uint64_t>(recorded, 1)),
                    sorted[i].first.c_str());
    }
    std::fflush(stdout);
}
} // namespace Bench
