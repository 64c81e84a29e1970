/*
 * Reads the system clock as whole seconds since its epoch and carries them as decimal text that
 * Parse reads back.
 */
#include "game/Model/TimeStamp.h"

#include <charconv>
#include <chrono>

namespace Tarvik::Model
{

std::int64_t TimeStamp::Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string TimeStamp::ToText(std::int64_t seconds)
{
    return std::to_string(seconds);
}

std::optional<std::int64_t> TimeStamp::Parse(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Trailing characters fail too: "12a" stops at the a, so last is not end.
    if (text.empty() || error != std::errc() || last != end)
    {
        return std::nullopt;
    }
    return value;
}

} // namespace Tarvik::Model
