#pragma once
// The pickup templates known to the cars, by template name, and the booster settings pickups name.
// Configuration records name pickups by their template; the roster and the reward flow look the name up
// here. Filled once the templates and the booster settings are loaded (CataloguePickUpTemplates).

#include "game/Configuration/PickUpConfigs.h"
#include "game/GamePlay/PickUpInfo.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tarvik::Core::Bonuses
{

/// Pickup templates by name, and the booster settings by asset name.
class PickUpCatalogue
{
public:
    /// Adds or replaces the values of a pickup template (keyed by info.name).
    static void Register(PickUpInfo info);
    /// The values of that template, or null when no pickup template has that name.
    static const PickUpInfo* Find(std::string_view name);

    /// The booster settings that pickups name ("GlovesConfig", "RocketLauncherConfig").
    static void SetConfigs(std::shared_ptr<const Configuration::PickUpConfigs> configs);
    /// The booster settings of that asset name, or null (unknown name, or none set yet).
    static std::shared_ptr<const Configuration::PickUpConfig> FindConfig(std::string_view name);

    /// Forgets every template and the booster settings.
    static void Clear();

private:
    static std::map<std::string, PickUpInfo, std::less<>>& Entries();
    static std::shared_ptr<const Configuration::PickUpConfigs>& Configs();
};

} // namespace Tarvik::Core::Bonuses
