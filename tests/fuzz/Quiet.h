#pragma once
// The readers log what they mend or refuse; a fuzzer calling them millions of times keeps the log off.

#include <spdlog/spdlog.h>

namespace Fuzz
{

/// Turns the default logger off once, before the first input.
inline bool Quiet()
{
    spdlog::set_level(spdlog::level::off);
    return true;
}

} // namespace Fuzz
