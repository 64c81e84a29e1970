#include "engine/http/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace Engine
{

std::string FindHttpHeader(const HttpResponse& response, std::string_view name)
{
    // Header names are case-insensitive on the wire, and servers spell them as they like.
    const auto same = [&](const std::string& candidate)
    {
        return std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    for (const auto& [headerName, value] : response.Headers)
    {
        if (same(headerName))
        {
            return value;
        }
    }
    return {};
}

} // namespace Engine
