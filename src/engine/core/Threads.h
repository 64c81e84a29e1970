#pragma once
// Whether this build can start threads: the web build runs without them (threads there need a page
// served with cross-origin isolation and every library built for them), so the few services that
// keep a thread of their own do their work on the caller's thread instead.

namespace Engine
{

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
/// False on a build where std::thread cannot start.
inline constexpr bool THREADS_AVAILABLE = false;
#else
/// False on a build where std::thread cannot start.
inline constexpr bool THREADS_AVAILABLE = true;
#endif

} // namespace Engine
