#pragma once
// Where the shipped data (templates, configuration, sounds) is found.

#include <filesystem>
#include <optional>

namespace App
{

/// Folder of the installed data, relative to the folder of the program: bin/../share/sinkhole-derby.
inline constexpr const char* INSTALLED_DATA_FOLDER = "../share/sinkhole-derby";

/// The data folder, by the first of these that applies:
///   1. SINKHOLE_DERBY_DATA, when set and not empty (a designer's or a test's own data);
///   2. the installed data beside the program (`<prefix>/bin/../share/sinkhole-derby`), when it holds
///      a config folder;
///   3. the source tree's data folder, for developer builds run from the build tree.
/// Throws Engine::DataError naming the folders tried when none of them holds the data.
std::filesystem::path DataRoot();

/// The same choice for a program at `program` with the given override and source-tree folder; nothing
/// when none of them holds the data.
std::optional<std::filesystem::path> FindDataRoot(const std::filesystem::path& program,
                                                  const char* overridden,
                                                  const std::filesystem::path& sourceTree);

} // namespace App
