#pragma once
// Moments stored in the profile as text (the rating prompt's last decline): whole seconds since
// 1970-01-01 UTC as signed decimal text. Counting in UTC keeps elapsed hours right across time-zone and
// daylight-saving changes.

#include <cstdint>
#include <optional>
#include <string>

namespace Tarvik::Model
{

struct TimeStamp
{
    /// The current moment, seconds since 1970-01-01 UTC.
    static std::int64_t Now();
    /// The stored text of a moment.
    static std::string ToText(std::int64_t seconds);
    /// A moment read back from its text; nothing for text that is not a whole decimal number.
    static std::optional<std::int64_t> Parse(const std::string& text);
};

} // namespace Tarvik::Model
