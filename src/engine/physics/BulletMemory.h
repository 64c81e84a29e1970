#pragma once
// Bullet's small allocations (its tree nodes, broadphase proxies and pair records) come from free
// lists that keep what Bullet gives back, so a world that adds and removes objects every step asks
// the heap for nothing once it has reached its largest size. The lists are carved from one reserved
// range in the order Bullet asks, so block addresses, which Bullet's tree compares, do not depend on
// what the rest of the program does with the heap.

#include <cstddef>

namespace Engine
{

/// Where the pool takes Bullet's larger blocks from (malloc and free unless set), and its chunks too
/// where no range could be reserved for them (the web build).
struct BulletHeap
{
    void* (*allocate)(std::size_t size) = nullptr; ///< like malloc; bytes
    void (*release)(void* memory) = nullptr;       ///< like free
};

/// Routes Bullet's allocations through the pool; called by every physics world, safe to call again
/// and from any thread. Blocks Bullet took before it are freed the way Bullet's default would.
void UseBulletPool();

/// Sets where the pool's memory comes from; call before UseBulletPool.
void SetBulletHeap(const BulletHeap& heap);

} // namespace Engine
