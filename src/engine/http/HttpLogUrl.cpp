/*
 * Cuts an address down to what a log line may show: query and fragment go first, then the user
 * part of the authority, then control characters.
 */
#include "engine/http/HttpLogUrl.h"

#include <algorithm>

namespace Engine
{

std::string UrlForLog(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));

    const std::size_t scheme = url.find("://");
    const std::size_t authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    // Without a path, find gives npos; clamping to the size keeps the last substr below from
    // throwing.
    const std::size_t authorityEnd = std::min(url.find('/', authorityStart), url.size());
    const std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // The last '@' counts, so an authority of a@b@host is shown as host.
    const std::size_t at = authority.rfind('@');

    std::string shown(url.substr(0, authorityStart));
    shown += at == std::string_view::npos ? authority : authority.substr(at + 1);
    shown += url.substr(authorityEnd);
    for (char& c : shown)
    {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        {
            c = '_';
        }
    }
    return shown;
}

} // namespace Engine
