/*
 * Finds the folder of game data by trying candidates in order of preference. FindDataRoot makes
 * the choice from its arguments alone, plus a look at the disk, while DataRoot feeds it the
 * running program's path, the environment variable and the build's source folder, and turns an
 * empty answer into an error.
 */
#include "app/DataRoot.h"

#include "engine/storage/DataError.h"

#include <cstdlib>
#include <system_error>

namespace App
{

namespace
{

bool HoldsData(const std::filesystem::path& folder)
{
    // The error_code overload makes a missing or unreadable folder count as no data instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_directory(folder / "config", error);
}

/// The running program's file; empty when the system does not say.
std::filesystem::path ProgramFile()
{
    std::error_code error;
    // This link exists on Linux; where it cannot be read, the installed folder is simply not
    // tried.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

} // namespace

std::optional<std::filesystem::path> FindDataRoot(const std::filesystem::path& program,
                                                  const char* overridden,
                                                  const std::filesystem::path& sourceTree)
{
    if (overridden && *overridden)
    {
        // An explicit choice is taken as it is; Load names the missing files if it is wrong.
        return std::filesystem::path(overridden);
    }
    if (!program.empty())
    {
        // A program at /opt/game/bin/sinkhole-derby gives /opt/game/share/sinkhole-derby once the
        // ".." is folded away as text.
        const auto installed = (program.parent_path() / INSTALLED_DATA_FOLDER).lexically_normal();
        if (HoldsData(installed))
        {
            return installed;
        }
    }
    if (HoldsData(sourceTree))
    {
        return sourceTree;
    }
    return std::nullopt;
}

std::filesystem::path DataRoot()
{
    const std::filesystem::path program = ProgramFile();
    if (auto found = FindDataRoot(program, std::getenv("SINKHOLE_DERBY_DATA"), SD_DATA_DIR))
    {
        return *found;
    }
    // Works out the installed folder again for the message only; without a program path it shows
    // the relative form.
    const auto installed = program.empty()
                               ? std::filesystem::path(INSTALLED_DATA_FOLDER)
                               : (program.parent_path() / INSTALLED_DATA_FOLDER).lexically_normal();
    throw Engine::DataError("data folder", "no game data found in " + installed.string() + " nor in " +
                                               std::string(SD_DATA_DIR) +
                                               "; set SINKHOLE_DERBY_DATA to the folder that holds config/ "
                                               "and templates/");
}

} // namespace App
