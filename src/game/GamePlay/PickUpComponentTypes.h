#pragma once
// The template component kind of the pickups:
//   { "type": "PickUp", "pickUpType": "Coins" | "Gloves" | "Rockets", "boosterType": "Limited" | "Unlimited",
//     "rewardValue": 10, "rotationSpeed": 90, "pickUpVFX": "PickUpEffect", "boxCollider": "",
//     "rewardValueText": "Label", "config": "GlovesConfig" }
// boxCollider and rewardValueText are paths inside the instance ("" is the pickup's own object);
// pickUpVFX (optional) names an effect template; config names the booster settings asset: "GlovesConfig"
// for gloves, "RocketLauncherConfig" for rockets, none for coins. rotationSpeed is in degrees per second.

#include <memory>

namespace Engine
{
class TemplateLibrary;
}

namespace Tarvik::Configuration
{
class PickUpConfigs;
}

namespace Tarvik::GamePlay
{

/// Registers "PickUp" with the template component types (part of RegisterGameComponentTypes).
void RegisterPickUpComponentTypes();

/// Once the templates and the booster settings are loaded: keeps configs for the pickups built from now on
/// and enters every template whose root carries a PickUp in the pickup catalogue, by template name.
void CataloguePickUpTemplates(const Engine::TemplateLibrary& templates,
                              std::shared_ptr<const Configuration::PickUpConfigs> configs);

} // namespace Tarvik::GamePlay
