#pragma once
// The pickup templates known to the cars, by template name. Configuration records name pickups by their
// template; the roster looks the name up here when it hands out starting boosters.

#include "game/Core/Bonuses/PickUpInfo.h"

#include <map>
#include <string>
#include <string_view>

namespace Tarvik::Core::Bonuses
{

/// Pickup templates by name, filled when the pickup templates are loaded.
class PickUpCatalogue
{
public:
    /// Adds or replaces the values of a pickup template (keyed by info.name).
    static void Register(PickUpInfo info);
    /// The values of that template, or null when no pickup template has that name.
    static const PickUpInfo* Find(std::string_view name);
    /// Forgets every template.
    static void Clear();

private:
    static std::map<std::string, PickUpInfo, std::less<>>& Entries();
};

} // namespace Tarvik::Core::Bonuses
