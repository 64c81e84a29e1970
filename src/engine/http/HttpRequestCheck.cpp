/*
 * Tests a request field by field and throws on the first bad one, so a normal return means that
 * every check passed. The request itself is not changed.
 */
#include "engine/http/HttpRequestCheck.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Engine
{

namespace
{
// A line break in an address or header would let the text add headers of its own.
bool HasLineBreakOrNul(std::string_view text)
{
    // The length 3 is given because a view built from the bare literal would stop at the NUL and
    // search for CR and LF only.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}
} // namespace

void CheckHttpRequest(const HttpRequest& request)
{
    if (request.url.empty())
    {
        throw std::invalid_argument("HttpRequest: url is empty");
    }
    if (HasLineBreakOrNul(request.url))
    {
        throw std::invalid_argument("HttpRequest: url holds a line break or NUL");
    }
    for (const auto& [name, value] : request.headers)
    {
        // A colon ends the name on the wire, so a name such as "A:B" would arrive as header A with
        // a value starting with B.
        if (name.empty() || HasLineBreakOrNul(name) || name.find_first_of(": \t") != std::string::npos)
        {
            throw std::invalid_argument("HttpRequest: bad header name '" + name + "'");
        }
        if (HasLineBreakOrNul(value))
        {
            throw std::invalid_argument("HttpRequest: value of header '" + name +
                                        "' holds a line break or NUL");
        }
    }
    // NaN compares false with < 0, so only the isfinite test stops it.
    if (!std::isfinite(request.timeLimit) || request.timeLimit < 0)
    {
        throw std::out_of_range("HttpRequest: timeLimit must be 0 or more seconds");
    }
    if (request.connectTimeoutMs < 0 || request.totalTimeoutMs < 0)
    {
        throw std::out_of_range("HttpRequest: timeouts must be 0 or more milliseconds");
    }
    if (request.maxRedirects < 0)
    {
        throw std::out_of_range("HttpRequest: maxRedirects must be 0 or more");
    }
}

} // namespace Engine
