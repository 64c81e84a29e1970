/*
 * Decides which links may leave the program and passes on the accepted ones. Open runs IsAllowed
 * first in both modes, so a recorded link has met the same conditions as one handed to the system.
 * A refused link is neither recorded nor opened, and its log line goes through SchemeOf.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, sd_open_in_new_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on
#endif

namespace Engine
{
namespace
{

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    // The length test must come first, because std::equal is given no end for text and would read
    // past a shorter one.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

/// The link's scheme for log lines; the rest of the link may carry tokens and is never logged.
std::string SchemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    // Text before a late colon may not be a scheme at all, so beyond 16 characters it is kept out
    // of the log.
    if (colon == std::string::npos || colon == 0 || colon > 16)
    {
        return "malformed";
    }
    const std::string scheme = url.substr(0, colon);
    const bool plain = std::all_of(scheme.begin(), scheme.end(),
                                   [](char c) {
                                       return std::isalnum(static_cast<unsigned char>(c)) || c == '+' ||
                                              c == '-' || c == '.';
                                   });
    return plain ? scheme : "malformed";
}

} // namespace

bool UrlOpener::IsAllowed(const std::string& url)
{
    if (url.empty() || url.size() > MAX_URL_LENGTH)
    {
        return false;
    }
    if (std::any_of(url.begin(), url.end(),
                    [](char c) {
                        // The cast keeps bytes from 0x80 up, such as UTF-8 text, from counting as
                        // negative and being refused where char is signed.
                        return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7F;
                    }))
    {
        return false;
    }
    for (const std::string prefix : {"http://", "https://"})
    {
        if (StartsWithNoCase(url, prefix))
        {
            return url.size() > prefix.size() && url[prefix.size()] != '/';
        }
    }
    // 7 is the length of "mailto:", so the bare prefix is refused.
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool UrlOpener::Open(const std::string& url)
{
    if (!IsAllowed(url))
    {
        spdlog::warn("[Url] refused a link (scheme '{}'): only well-formed http, https and mailto links open",
                     SchemeOf(url));
        return false;
    }
    if (mode == UrlOpenMode::Recording)
    {
        opened.push_back(url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page (so the browser does not tell whether
    // it opened one).
    sd_open_in_new_tab(url.c_str());
#else
    if (SDL_OpenURL(url.c_str()) != 0)
    {
        spdlog::warn("[Url] the system could not open a {} link: {}", SchemeOf(url), SDL_GetError());
        return false;
    }
#endif
    return true;
}

} // namespace Engine
