#pragma once
// Opens web and mail links in the system's handler, or records them in tests and headless runs.

#include <string>
#include <vector>

namespace Engine
{

/// How UrlOpener handles accepted links.
enum class UrlOpenMode
{
    System,   ///< passes them to the system (browser, mail program)
    Recording ///< only records them, for tests and headless runs
};

/// Opens http, https and mailto links; anything else is refused with a warning and never passed on.
class UrlOpener
{
public:
    /// Longest link accepted, characters.
    static constexpr std::size_t MAX_URL_LENGTH = 2048;

    /// The mode is fixed for the opener's life.
    explicit UrlOpener(UrlOpenMode mode) : mode(mode) {}

    /// Opens the link; false when it was refused or the system could not open it.
    bool Open(const std::string& url);
    /// Links accepted so far in recording mode, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return opened; }
    /// The mode chosen at construction.
    UrlOpenMode Mode() const { return mode; }
    /// True for an http(s) link with a host or a mailto link with an address, without spaces or control
    /// characters and at most MAX_URL_LENGTH long.
    static bool IsAllowed(const std::string& url);

private:
    UrlOpenMode mode;
    std::vector<std::string> opened;
};

} // namespace Engine
