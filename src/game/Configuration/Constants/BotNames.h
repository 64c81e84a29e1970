#pragma once
// The display names of the bots: short invented nicknames in the style of online handles.

#include <array>
#include <string_view>

namespace Tarvik::Configuration::Constants
{

/// The bot name table; a match draws distinct entries, so it holds at most this many bots.
class BotNames
{
public:
    BotNames() = delete;

    /// 158 distinct nicknames.
    static const std::array<std::string_view, 158> Values;
};

} // namespace Tarvik::Configuration::Constants
