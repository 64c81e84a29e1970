#pragma once
// The shipped data for game fixtures: the data folder the build names, a temp copy of the shipped
// configuration patched per test, and template libraries loaded from the shipped template folders.

#ifndef SD_TEST_DATA_DIR
#error "the test build names the shipped data folder in SD_TEST_DATA_DIR"
#endif

#include "engine/storage/TempFolder.h"
#include "engine/templates/TemplateLibrary.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace Tarvik::Core::Testing
{

/// The shipped data folder (config, templates, sounds), as the build names it for the test programs.
inline std::filesystem::path ShippedDataFolder()
{
    return SD_TEST_DATA_DIR;
}

/// Config file name (without extension) to a JSON merge patch of that file.
using ConfigPatch = std::map<std::string, nlohmann::json>;

/// The shipped data/config folder copied to a temp folder, with the patches merged into its files; removed
/// with the object.
class PatchedConfigFolder
{
public:
    explicit PatchedConfigFolder(const ConfigPatch& patch)
    {
        std::filesystem::copy(ShippedDataFolder() / "config", folder.Path(),
                              std::filesystem::copy_options::recursive);
        for (const auto& [file, changes] : patch)
        {
            const auto path = folder / (file + ".json");
            nlohmann::json json = nlohmann::json::parse(Engine::Testing::ReadBytes(path));
            json.merge_patch(changes);
            Engine::Testing::WriteBytes(path, json.dump(2));
        }
    }

    /// The folder.
    const std::filesystem::path& Path() const { return folder.Path(); }

private:
    Engine::Testing::TempFolder folder;
};

/// The templates of these data/templates folders, plus extra template texts (name -> JSON text); the
/// component types they use must be registered first.
inline std::unique_ptr<Engine::TemplateLibrary>
LoadShippedTemplates(std::initializer_list<const char*> folders,
                     const std::map<std::string, std::string>& extra = {})
{
    auto library = std::make_unique<Engine::TemplateLibrary>();
    for (const char* folder : folders)
    {
        library->LoadFolder(ShippedDataFolder() / "templates" / folder);
    }
    for (const auto& [name, text] : extra)
    {
        library->LoadText(text, name);
    }
    return library;
}

} // namespace Tarvik::Core::Testing
