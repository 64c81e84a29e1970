#pragma once
// Where the game keeps what it writes (settings, profiles): one folder per user.

#include <filesystem>
#include <optional>

namespace Engine
{

/// Name of the game's folder inside the user's data home.
inline constexpr const char* DATA_FOLDER_NAME = "sinkhole-derby";

/// The data folder: overrideDir when given, else $XDG_DATA_HOME/sinkhole-derby (an absolute, non-empty
/// XDG_DATA_HOME), else $HOME/.local/share/sinkhole-derby. Creates it with its parents when missing;
/// throws std::runtime_error naming the path when it cannot.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir);

} // namespace Engine
