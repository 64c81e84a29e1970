// Checks the shipped data the way start-up does, but reports every problem it can find instead of
// stopping at the first: each template name the configuration uses that no template file defines,
// and the designer-time checks of the records.
//   sinkhole-check-data [DATA_FOLDER]     (default: the source tree's data folder)

#include "engine/storage/DataError.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/PickUpConfigs.h"
#include "game/GameComponentTypes.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    const std::filesystem::path root = argc > 1 ? argv[1] : SD_DATA_DIR;
    Tarvik::RegisterGameComponentTypes();
    int problems = 0;
    try
    {
        Engine::TemplateLibrary templates;
        templates.LoadFolder(root / "templates");
        templates.CheckReferences();
        const auto config = Tarvik::Configuration::LoadGameConfig(root / "config");
        const auto pickUps = Tarvik::Configuration::LoadPickUpConfigs(root / "config");
        Tarvik::Configuration::LoadAnalyticsConfig(root / "config");
        Tarvik::Configuration::LoadNetworkConfig(root / "config");
        for (const auto* references : {&config->TemplateReferences(), &pickUps->TemplateReferences()})
        {
            for (const auto& reference : *references)
            {
                if (!templates.Find(reference.templateName))
                {
                    std::printf("%s: field '%s': no template named '%s'\n", reference.file.c_str(),
                                reference.fieldPath.c_str(), reference.templateName.c_str());
                    ++problems;
                }
            }
        }
        std::printf("%zu templates, %d missing template names\n", templates.Count(), problems);
    }
    catch (const Engine::DataError& e)
    {
        std::printf("%s\n", e.what());
        return 2;
    }
    return problems == 0 ? 0 : 1;
}
