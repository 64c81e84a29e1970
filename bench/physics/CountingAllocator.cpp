/*
 * Replaces the global operator new and delete with versions on malloc and free that count calls
 * while a flag is set, and supplies a second, separately counted pair of functions for Bullet's
 * heap. BulletAllocate goes straight to malloc, so a Bullet allocation is not counted as an
 * operator new as well.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/BulletMemory.h"

namespace
{

std::atomic<bool> counting{false};
std::atomic<std::int64_t> heapCount{0};
std::atomic<std::int64_t> bulletCount{0};

void Note(std::atomic<std::int64_t>& count)
{
    // Relaxed order is enough: the counters guard no other data.
    if (counting.load(std::memory_order_relaxed))
    {
        count.fetch_add(1, std::memory_order_relaxed);
    }
}

void* Allocate(std::size_t size)
{
    Note(heapCount);
    // malloc(0) may return null, which would look like a failure, so one byte is asked for
    // instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    Note(heapCount);
    // For example, 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void* BulletAllocate(std::size_t size)
{
    Note(bulletCount);
    // Failure is returned as null here, where operator new throws.
    return std::malloc(size);
}

void BulletFree(void* memory)
{
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

namespace Bench
{

void InstallBulletCounter()
{
    Engine::SetBulletHeap({&BulletAllocate, &BulletFree});
    Engine::UseBulletPool();
}

void StartCounting()
{
    // The counts are zeroed before the flag is set, so no counted call is wiped out.
    heapCount = 0;
    bulletCount = 0;
    counting = true;
}

AllocationCount StopCounting()
{
    counting = false;
    return {heapCount.load(), bulletCount.load()};
}

} // namespace Bench
