#pragma once
// How rare a bought skin or trail is, as reported with the purchase.

#include <cstdint>

namespace Tarvik::Model
{

/// Rarity of a catalogue item; an item flagged legendary is Legendary.
enum class RareType : std::int32_t
{
    Standard = 0,
    Legendary = 1,
};

} // namespace Tarvik::Model
