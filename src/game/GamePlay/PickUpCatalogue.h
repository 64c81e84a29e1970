#pragma once
// The pickup templates known to the cars, by template name, and the booster settings pickups name.
// Configuration records name pickups by their template; the roster and the reward flow look the name up
// here. Filled once the templates and the booster settings are loaded (CataloguePickUpTemplates). The
// entries live in a PickUpRegistry that the app's wiring owns and installs; PickUpCatalogue's calls
// read that one.

#include "game/Configuration/PickUpConfigs.h"
#include "game/GamePlay/PickUpInfo.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tarvik::Core::Bonuses
{

/// Pickup templates by name, and the booster settings by asset name, of one run.
class PickUpRegistry
{
public:
    PickUpRegistry() = default;
    PickUpRegistry(const PickUpRegistry&) = delete;
    PickUpRegistry& operator=(const PickUpRegistry&) = delete;

    /// Adds or replaces the values of a pickup template (keyed by info.name).
    void Register(PickUpInfo info);
    /// The values of that template, or null when no pickup template has that name.
    const PickUpInfo* Find(std::string_view name) const;
    /// The booster settings that pickups name ("GlovesConfig", "RocketLauncherConfig").
    void SetConfigs(std::shared_ptr<const Configuration::PickUpConfigs> configs);
    /// The booster settings of that asset name, or null (unknown name, or none set yet).
    std::shared_ptr<const Configuration::PickUpConfig> FindConfig(std::string_view name) const;

private:
    std::map<std::string, PickUpInfo, std::less<>> entries;
    std::shared_ptr<const Configuration::PickUpConfigs> configs;
};

/// The installed registry's entries, reached by name.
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
};

} // namespace Tarvik::Core::Bonuses
