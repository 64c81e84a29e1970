#include "engine/core/FramePool.h"

#include <array>
#include <new>

namespace Engine::FramePool
{

namespace
{
/// Bytes between size classes.
constexpr std::size_t CLASS_BYTES = 64;
/// Size classes kept; larger frames go to the heap each time.
constexpr std::size_t CLASSES = 32;

// A sanitizer build skips the lists so that a frame used after its coroutine is destroyed is still
// reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool KEEP_FRAMES = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KEEP_FRAMES = false;
#else
constexpr bool KEEP_FRAMES = true;
#endif
#else
constexpr bool KEEP_FRAMES = true;
#endif

/// A freed frame, linked through its own first bytes.
struct FreeFrame
{
    FreeFrame* next;
};

/// The free lists of one thread (a frame freed on another thread than its own joins that thread's
/// lists, which only moves memory between lists); plain data, so that it stays readable while the
/// thread ends.
thread_local std::array<FreeFrame*, CLASSES> heads{};
/// Set once the thread's lists have been emptied at its end: frames freed later go to the heap.
thread_local bool listsGone = false;

/// Empties the thread's lists when the thread ends.
struct ListsReaper
{
    bool armed = false;
    ListsReaper() = default;
    ListsReaper(const ListsReaper&) = delete;
    ListsReaper& operator=(const ListsReaper&) = delete;
    ~ListsReaper()
    {
        listsGone = true;
        for (FreeFrame*& head : heads)
        {
            while (head)
            {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};
thread_local ListsReaper reaper;

std::size_t ClassOf(std::size_t bytes)
{
    return bytes == 0 ? 1 : (bytes + CLASS_BYTES - 1) / CLASS_BYTES;
}
} // namespace

void* Allocate(std::size_t bytes)
{
    const std::size_t sizeClass = ClassOf(bytes);
    if (!KEEP_FRAMES || sizeClass >= CLASSES)
    {
        return ::operator new(bytes);
    }
    if (FreeFrame* frame = heads[sizeClass])
    {
        heads[sizeClass] = frame->next;
        return frame;
    }
    reaper.armed = true; // the first use on a thread registers the reaper of its lists
    // Every frame of a class gets the class's full size, so that any later frame of the class fits.
    return ::operator new(sizeClass* CLASS_BYTES);
}

void Release(void* frame, std::size_t bytes) noexcept
{
    const std::size_t sizeClass = ClassOf(bytes);
    if (!KEEP_FRAMES || sizeClass >= CLASSES || listsGone)
    {
        ::operator delete(frame);
        return;
    }
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = heads[sizeClass];
    heads[sizeClass] = freed;
}

} // namespace Engine::FramePool
