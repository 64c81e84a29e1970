#pragma once
// One level block: what surrounds the field and which picture the menu shows while the block is current.

#include <string>

namespace Tarvik::Configuration
{

/// A block of consecutive levels, an entry of GameFieldConfig::Levels().
struct LevelInfo
{
    std::string Environment; ///< name of the surroundings template shown around the field
    std::string LevelIcon;   ///< name of the block's picture in the menu's level view
};

} // namespace Tarvik::Configuration
