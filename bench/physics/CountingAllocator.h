#pragma once
// Counts heap allocations while asked to: every operator new of the program, and every allocation
// Bullet makes that reaches the heap (its arrays and pools do not use operator new). Both worlds
// run on the physics layer's Bullet pool, so the bare world's figure counts the heap behind it too.

#include <cstdint>

namespace Bench
{

/// Allocations made between StartCounting and StopCounting.
struct AllocationCount
{
    std::int64_t heap = 0;   ///< calls of operator new (any form)
    std::int64_t bullet = 0; ///< calls of Bullet's allocator
};

/// Puts the counter behind the physics layer's Bullet pool and installs the pool; call once, before
/// any Bullet object exists.
void InstallBulletCounter();
/// Zeroes the counts and starts counting.
void StartCounting();
/// Stops counting and returns the counts since StartCounting.
AllocationCount StopCounting();

} // namespace Bench
