/*
 * Renames a database file, together with those of its SQLite companions that exist, to a
 * timestamped name that is still free. A candidate name counts as free only when none of its
 * suffixed forms exists, so the moved files keep matching names and SQLite can still pair a log
 * with its database. The renames refuse to replace a file, and when the bare name is lost between
 * check and rename, the search goes on with the next counter. Other rename errors are thrown.
 */
#include "engine/storage/MoveAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

// The empty suffix stands for the file itself and must stay first: MoveAside restarts its search
// only on that entry, while nothing has been moved yet.
constexpr const char* COMPANION_SUFFIXES[] = {"", "-wal", "-shm", "-journal"};

std::string Timestamp(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix)
{
    return std::filesystem::path(file.native() + suffix);
}

// symlink_status looks at a link itself rather than its destination, so a dangling link also
// counts as taken.
bool AnyTaken(const std::filesystem::path& target)
{
    std::error_code ignored;
    for (const char* suffix : COMPANION_SUFFIXES)
    {
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(target, suffix), ignored)))
        {
            return true;
        }
    }
    return false;
}

// Returns errno: 0 on success, EEXIST when the target appeared meanwhile.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    {
        return 0;
    }
    // These two codes mean that the flag or the call is unsupported, so the fallback below runs;
    // other codes, EEXIST included, are the real outcome and go to the caller.
    if (errno != EINVAL && errno != ENOSYS)
    {
        return errno;
    }
#endif
    // The file system (or the C library: the web build's has no renameat2) cannot rename without
    // replacing; a check right before is the best it allows.
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ignored)))
    {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when)
{
    const std::string base = file.filename().string() + ".corrupt-" + Timestamp(when);
    for (int counter = 1;; ++counter)
    {
        // With the file "a.db" and the time text T, the names tried are "a.db.corrupt-T", then
        // "a.db.corrupt-T-2", then "a.db.corrupt-T-3".
        const std::string name = counter == 1 ? base : base + "-" + std::to_string(counter);
        const std::filesystem::path target = file.parent_path() / name;
        if (AnyTaken(target))
        {
            continue;
        }
        bool raced = false;
        for (const char* suffix : COMPANION_SUFFIXES)
        {
            const std::filesystem::path from = WithSuffix(file, suffix);
            std::error_code ignored;
            if (!std::filesystem::exists(std::filesystem::symlink_status(from, ignored)))
            {
                continue;
            }
            const int error = RenameNoReplace(from, WithSuffix(target, suffix));
            if (error == EEXIST && *suffix == '\0')
            {
                raced = true;
                break;
            }
            if (error != 0)
            {
                throw std::runtime_error("cannot move '" + from.string() + "' aside to '" +
                                         WithSuffix(target, suffix).string() + "': " + std::strerror(error));
            }
        }
        if (!raced)
        {
            return target;
        }
    }
}

} // namespace Engine
