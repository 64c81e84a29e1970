#pragma once
// Loading the configuration records from their JSON files, strictly, and checking the template names they
// hold against the loaded templates.

#include "game/Configuration/AnalyticsConfig.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/NetworkConfig.h"
#include "game/Configuration/PickUpConfigs.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tarvik::Configuration
{

/// Reads GameConfig.json of the folder and every sub-record file it names (a field holds the file name
/// without extension). A missing, extra or mistyped value, a value out of range, a missing sub-record file
/// or invalid JSON throws Engine::DataError naming the file, the field and what was expected.
std::shared_ptr<const GameConfig> LoadGameConfig(const std::filesystem::path& configFolder);

/// Reads GlovesConfig.json and RocketLauncherConfig.json of the folder, with the errors of LoadGameConfig.
std::shared_ptr<const PickUpConfigs> LoadPickUpConfigs(const std::filesystem::path& configFolder);

/// Reads AnalyticsConfig.json of the folder, with the errors of LoadGameConfig.
std::shared_ptr<const AnalyticsConfig> LoadAnalyticsConfig(const std::filesystem::path& configFolder);

/// Reads NetworkConfig.json of the folder, with the errors of LoadGameConfig.
std::shared_ptr<const NetworkConfig> LoadNetworkConfig(const std::filesystem::path& configFolder);
/// Reads ServiceAddresses.json of a data folder when it is there (nothing otherwise), with the errors of
/// LoadGameConfig.
std::optional<ServiceAddresses> LoadServiceAddresses(const std::filesystem::path& dataFolder);

/// Throws Engine::DataError "<file>: field '<path>': expected the name of a template, found '<name>'" for
/// the first template name the records hold for which templateExists is false.
void CheckTemplateReferences(const GameConfig& config,
                             const std::function<bool(const std::string&)>& templateExists);
/// The same check for the pickup configurations.
void CheckTemplateReferences(const PickUpConfigs& configs,
                             const std::function<bool(const std::string&)>& templateExists);

} // namespace Tarvik::Configuration
