#pragma once
// std::from_chars for every arithmetic type: a standard library without its floating-point form (the
// web build's) reads floats and doubles through strtod, with from_chars' rules kept (no leading
// space or '+', no hexadecimal, the same result codes); the program never changes the C locale.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace Engine
{

/// Reads a number from [first, last) as std::from_chars does.
template <typename T> std::from_chars_result FromChars(const char* first, const char* last, T& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>)
    {
        return std::from_chars(first, last, value);
    }
    else
    {
        const std::string text(first, last);
        const char* digits = text.c_str() + (!text.empty() && text[0] == '-' ? 1 : 0);
        const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        if (text.empty() || *digits == '+' || *digits == '-' ||
            std::isspace(static_cast<unsigned char>(*digits)) || hex)
        {
            return {first, std::errc::invalid_argument};
        }
        char* end = nullptr;
        errno = 0;
        const long double read = std::strtold(text.c_str(), &end);
        if (end == text.c_str())
        {
            return {first, std::errc::invalid_argument};
        }
        const char* stop = first + (end - text.c_str());
        const bool tooLarge = std::isfinite(read) && std::fabs(read) > std::numeric_limits<T>::max();
        if (errno == ERANGE || tooLarge)
        {
            return {stop, std::errc::result_out_of_range};
        }
        value = static_cast<T>(read);
        return {stop, std::errc()};
    }
#endif
}

} // namespace Engine
