// The callers of the heap allocations counted by bench/match, for finding what still allocates in the
// steady state of a match. Off unless SD_ALLOC_CENSUS is set in the environment: its value is how many
// of the most frequent call stacks to print (e.g. SD_ALLOC_CENSUS=20), SD_ALLOC_CENSUS_DEPTH how many
// frames of each to show (default 6).
#pragma once

#include <cstddef>

namespace Bench
{
/// Reads the environment; call once before any counting. True when the census is on.
bool StartAllocationCensus();

/// Records the call stack of one counted allocation. Allocates nothing itself, so it may be called from
/// inside operator new; stacks past the table's room are counted as lost.
void RecordAllocation();

/// Prints the most frequent call stacks to stdout, with their share of the recorded allocations.
void PrintAllocationCensus();
} // namespace Bench
