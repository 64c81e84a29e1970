#pragma once
// Storage of coroutine frames: freed frames are kept on free lists by size, one set of lists per
// thread, and handed out again to the next frame of the same size class, so that a routine or a
// tween started mid-match asks the heap for nothing once a frame of its size has been used before.

#include <cstddef>

namespace Engine::FramePool
{

/// Room for a coroutine frame of `bytes` bytes: from the free list of its size class, else the heap.
void* Allocate(std::size_t bytes);
/// Gives back a frame that Allocate returned for `bytes` bytes.
void Release(void* frame, std::size_t bytes) noexcept;

} // namespace Engine::FramePool
