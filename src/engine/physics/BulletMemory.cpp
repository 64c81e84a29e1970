#include "engine/physics/BulletMemory.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#include <LinearMath/btAlignedAllocator.h>

namespace Engine
{
namespace
{

constexpr std::size_t GRAIN = 16;          // bytes; every pooled block is a multiple of this
constexpr std::size_t CLASS_COUNT = 64;    // pooled sizes GRAIN, 2 GRAIN, ... CLASS_COUNT GRAIN
constexpr std::size_t CHUNK_BYTES = 65536; // bytes carved into blocks of one size at a time
constexpr std::size_t MAX_CHUNKS = 256;    // past this (16 MiB) blocks come from the heap

struct FreeBlock
{
    FreeBlock* next;
};

struct Chunk
{
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::size_t sizeClass = 0;
};

struct Pool
{
    std::mutex mutex;
    BulletHeap heap{&std::malloc, &std::free};
    std::array<FreeBlock*, CLASS_COUNT> freeLists{};
    std::array<Chunk, MAX_CHUNKS> chunks{};
    std::size_t chunkCount = 0;
    void* arena = nullptr; ///< room for every chunk, reserved once; null where it cannot be had
    bool arenaTried = false;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

// The layout of Bullet's own default: the heap's pointer is kept just before the aligned block, so
// blocks taken before the pool was installed are freed the same way.
void* HeapAligned(Pool& pool, std::size_t size, std::size_t alignment)
{
    void* real = pool.heap.allocate(size + sizeof(void*) + alignment - 1);
    if (real == nullptr)
    {
        return nullptr;
    }
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(real) + sizeof(void*);
    const std::uintptr_t aligned = (start + alignment - 1) / alignment * alignment;
    reinterpret_cast<void**>(aligned)[-1] = real;
    return reinterpret_cast<void*>(aligned);
}

// Chunks lie one after the other in one reserved range, in the order they were taken. Bullet's tree
// compares its nodes' addresses when it rebalances, so with chunks wherever the heap put them a match
// played out differently as soon as anything else in the program changed its allocations; this way
// the addresses follow Bullet's own sequence of requests. Pages are only used once written.
void* ChunkMemory(Pool& pool)
{
#if !defined(__EMSCRIPTEN__)
    if (!pool.arenaTried)
    {
        pool.arenaTried = true;
        void* range = mmap(nullptr, MAX_CHUNKS * CHUNK_BYTES, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        pool.arena = range == MAP_FAILED ? nullptr : range;
    }
    if (pool.arena != nullptr)
    {
        return static_cast<char*>(pool.arena) + pool.chunkCount * CHUNK_BYTES;
    }
#endif
    return HeapAligned(pool, CHUNK_BYTES, GRAIN);
}

bool AddChunk(Pool& pool, std::size_t sizeClass)
{
    if (pool.chunkCount == MAX_CHUNKS)
    {
        return false;
    }
    void* memory = ChunkMemory(pool);
    if (memory == nullptr)
    {
        return false;
    }
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(memory);
    const std::size_t blockBytes = (sizeClass + 1) * GRAIN;
    const std::size_t blocks = CHUNK_BYTES / blockBytes;
    pool.chunks[pool.chunkCount++] = Chunk{begin, begin + blocks * blockBytes, sizeClass};
    // Threaded back to front so that blocks are handed out in address order.
    for (std::size_t i = blocks; i-- > 0;)
    {
        auto* block = reinterpret_cast<FreeBlock*>(begin + i * blockBytes);
        block->next = pool.freeLists[sizeClass];
        pool.freeLists[sizeClass] = block;
    }
    return true;
}

void* PoolAllocate(std::size_t size, int alignment)
{
    Pool& pool = ThePool();
    const auto align = static_cast<std::size_t>(alignment < 1 ? 1 : alignment);
    const std::lock_guard<std::mutex> lock(pool.mutex);
    if (size != 0 && size <= CLASS_COUNT * GRAIN && align <= GRAIN)
    {
        const std::size_t sizeClass = (size - 1) / GRAIN;
        if (pool.freeLists[sizeClass] != nullptr || AddChunk(pool, sizeClass))
        {
            FreeBlock* block = pool.freeLists[sizeClass];
            pool.freeLists[sizeClass] = block->next;
            return block;
        }
    }
    return HeapAligned(pool, size, align);
}

void PoolFree(void* memory)
{
    if (memory == nullptr)
    {
        return;
    }
    Pool& pool = ThePool();
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    const std::lock_guard<std::mutex> lock(pool.mutex);
    // Newest chunks first: the blocks given back most often are the ones carved last.
    for (std::size_t i = pool.chunkCount; i-- > 0;)
    {
        const Chunk& chunk = pool.chunks[i];
        if (address >= chunk.begin && address < chunk.end)
        {
            auto* block = static_cast<FreeBlock*>(memory);
            block->next = pool.freeLists[chunk.sizeClass];
            pool.freeLists[chunk.sizeClass] = block;
            return;
        }
    }
    pool.heap.release(static_cast<void**>(memory)[-1]);
}

} // namespace

void UseBulletPool()
{
    static const bool installed = []
    {
        btAlignedAllocSetCustomAligned(&PoolAllocate, &PoolFree);
        return true;
    }();
    (void)installed;
}

void SetBulletHeap(const BulletHeap& heap)
{
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.heap.allocate = heap.allocate != nullptr ? heap.allocate : &std::malloc;
    pool.heap.release = heap.release != nullptr ? heap.release : &std::free;
}

} // namespace Engine
