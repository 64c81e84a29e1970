/*
 * Turns a configuration folder into finished records and later checks the template names they
 * hold. Each load builds its own ConfigReader for one read, so template references gathered in one
 * load cannot mix with those of another. Reading does not need the templates: the references
 * travel inside the record, and CheckTemplateReferences goes through them once the templates are
 * known.
 */
#include "game/Configuration/ConfigLoader.h"

#include "engine/storage/DataError.h"
#include "game/Configuration/ConfigReader.h"

namespace Tarvik::Configuration
{
namespace
{

void CheckReferences(const std::vector<TemplateReference>& references,
                     const std::function<bool(const std::string&)>& templateExists)
{
    // Goes in the order the names were read and stops at the first unknown one, so several bad
    // names surface one per run.
    for (const auto& reference : references)
    {
        if (!templateExists(reference.templateName))
        {
            throw Engine::DataError(reference.file, reference.fieldPath, "the name of a template",
                                    reference.file + ": field '" + reference.fieldPath +
                                        "': expected the name of a template, found '" +
                                        reference.templateName + "'");
        }
    }
}

} // namespace

std::shared_ptr<const GameConfig> LoadGameConfig(const std::filesystem::path& configFolder)
{
    return ConfigReader(configFolder).ReadGameConfigFiles();
}

std::shared_ptr<const PickUpConfigs> LoadPickUpConfigs(const std::filesystem::path& configFolder)
{
    return ConfigReader(configFolder).ReadPickUpConfigFiles();
}

std::shared_ptr<const AnalyticsConfig> LoadAnalyticsConfig(const std::filesystem::path& configFolder)
{
    return ConfigReader(configFolder).ReadAnalyticsConfigFile();
}

std::shared_ptr<const NetworkConfig> LoadNetworkConfig(const std::filesystem::path& configFolder)
{
    return ConfigReader(configFolder).ReadNetworkConfigFile();
}

std::optional<ServiceAddresses> LoadServiceAddresses(const std::filesystem::path& dataFolder)
{
    // Only a file that is not there gives nullopt; a broken one still throws from the reader. This
    // overload of exists throws std::filesystem::filesystem_error when the file's status cannot be
    // found out, so such a failure is not mistaken for absence.
    if (!std::filesystem::exists(dataFolder / (std::string(ServiceAddresses::FILE_NAME) + ".json")))
    {
        return std::nullopt;
    }
    return ConfigReader(dataFolder).ReadServiceAddressesFile();
}

void CheckTemplateReferences(const GameConfig& config,
                             const std::function<bool(const std::string&)>& templateExists)
{
    CheckReferences(config.TemplateReferences(), templateExists);
}

void CheckTemplateReferences(const PickUpConfigs& configs,
                             const std::function<bool(const std::string&)>& templateExists)
{
    CheckReferences(configs.TemplateReferences(), templateExists);
}

} // namespace Tarvik::Configuration
