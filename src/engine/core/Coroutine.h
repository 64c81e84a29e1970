#pragma once
// The C++20 coroutine library. A standard library that still ships it as the coroutines TS (the web
// build's) gets its names brought into std, so the engine's tasks read the same on every build.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std
{
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
