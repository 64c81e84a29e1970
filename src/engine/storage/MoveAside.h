#pragma once
// Keeps a damaged file for later inspection instead of overwriting it.

#include <chrono>
#include <filesystem>

namespace Engine
{

/// Renames file (and its SQLite companions -wal, -shm and -journal when present) to
/// "<name>.corrupt-<YYYYmmdd-HHMMSS>" in local time, adding "-2", "-3", ... when that name is taken;
/// never replaces an existing file. Returns the new path of file; throws std::runtime_error.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                std::chrono::system_clock::time_point when);

} // namespace Engine
