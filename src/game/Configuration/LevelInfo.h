#pragma once
// One level block: what surrounds the field and which picture the menu shows while the block is current.

#include "game/Configuration/ConfigField.h"

#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// A block of consecutive levels, an entry of GameFieldConfig::Levels().
struct LevelInfo
{
    std::string Environment; ///< name of the surroundings template shown around the field
    std::string LevelIcon;   ///< name of the block's picture in the menu's level view

    /// The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("environment", &LevelInfo::Environment, TemplateName{}),
        Field("levelIcon", &LevelInfo::LevelIcon),
    };
};

} // namespace Tarvik::Configuration
