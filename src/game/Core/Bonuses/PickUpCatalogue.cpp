/*
 * Keeps one process-wide map of pickup values behind static functions, so registering, finding and
 * clearing all work on the same entries.
 */
#include "game/Core/Bonuses/PickUpCatalogue.h"

namespace Tarvik::Core::Bonuses
{

std::map<std::string, PickUpInfo, std::less<>>& PickUpCatalogue::Entries()
{
    static std::map<std::string, PickUpInfo, std::less<>> entries;
    return entries;
}

void PickUpCatalogue::Register(PickUpInfo info)
{
    auto& entries = Entries();
    // Copied first, because info itself is moved into the map on the next line.
    std::string key = info.name;
    entries.insert_or_assign(std::move(key), std::move(info));
}

const PickUpInfo* PickUpCatalogue::Find(std::string_view name)
{
    const auto& entries = Entries();
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

void PickUpCatalogue::Clear()
{
    Entries().clear();
}

} // namespace Tarvik::Core::Bonuses
