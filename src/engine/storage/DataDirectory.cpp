/*
 * Settles on one data folder, makes sure it exists and returns its path, or throws. The
 * environment is consulted when the caller gives no override, so an override works even where
 * neither variable is usable.
 */
#include "engine/storage/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine
{
namespace
{

// Unset, empty and relative values all come back as nullopt, which lets the caller move on to its
// next candidate.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
    {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    // A relative value would make the folder depend on the working directory; the XDG rules say to
    // ignore it.
    if (!path.is_absolute())
    {
        return std::nullopt;
    }
    return path;
}

std::filesystem::path DefaultDataDirectory()
{
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"))
    {
        return *xdg / DATA_FOLDER_NAME;
    }
    if (auto home = AbsoluteFromEnvironment("HOME"))
    {
        return *home / ".local" / "share" / DATA_FOLDER_NAME;
    }
    throw std::runtime_error(
        "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path");
}

} // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir)
{
    const std::filesystem::path dir = overrideDir ? *overrideDir : DefaultDataDirectory();
    // An override can be empty; the default cannot, as it always ends in the folder name.
    if (dir.empty())
    {
        throw std::runtime_error("cannot use data folder '': the path is empty");
    }
    std::error_code error;
    // The error_code overload reports failure without throwing, so the exception below can name
    // the folder. A folder that already exists is not an error.
    std::filesystem::create_directories(dir, error);
    if (error)
    {
        throw std::runtime_error("cannot create data folder '" + dir.string() + "': " + error.message());
    }
    if (!std::filesystem::is_directory(dir, error))
    {
        throw std::runtime_error("cannot use data folder '" + dir.string() + "': it is not a folder");
    }
    return dir;
}

} // namespace Engine
