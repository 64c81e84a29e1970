#pragma once
// The booster settings that pickup templates name, loaded from the configuration folder.

#include "game/Configuration/GlovesConfig.h"
#include "game/Configuration/RocketLauncherConfig.h"
#include "game/Configuration/TemplateReference.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tarvik::Configuration
{

/// The pickup configuration assets, each named by its file name without extension.
class PickUpConfigs
{
public:
    /// Asset name of the gloves settings (GlovesConfig.json).
    static constexpr std::string_view GLOVES_CONFIG = "GlovesConfig";
    /// Asset name of the rocket launcher settings (RocketLauncherConfig.json).
    static constexpr std::string_view ROCKET_LAUNCHER_CONFIG = "RocketLauncherConfig";

    /// The gloves settings.
    const GlovesConfig& Gloves() const { return *gloves; }
    /// The rocket launcher settings.
    const RocketLauncherConfig& RocketLauncher() const { return *rocketLauncher; }
    /// The asset of that name as a pickup configuration, or null for an unknown name.
    std::shared_ptr<const PickUpConfig> Find(std::string_view name) const;

    /// Every template name these records hold, with its file and field path.
    const std::vector<TemplateReference>& TemplateReferences() const { return templateReferences; }

private:
    friend class ConfigReader;
    std::shared_ptr<const GlovesConfig> gloves = std::make_shared<const GlovesConfig>();
    std::shared_ptr<const RocketLauncherConfig> rocketLauncher =
        std::make_shared<const RocketLauncherConfig>();
    std::vector<TemplateReference> templateReferences;
};

} // namespace Tarvik::Configuration
