#pragma once
// Test helpers: the shipped configuration folder, and a temporary copy of it in which a test edits files.

#include "engine/storage/JsonRecord.h"
#include "game/Support/ShippedData.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace Tarvik::Configuration::Testing
{

/// The shipped configuration folder.
inline std::filesystem::path ShippedConfigFolder()
{
    return Core::Testing::ShippedDataFolder() / "config";
}

/// A copy of the shipped folder in a fresh temporary directory, removed again with the object.
class ConfigFolder
{
public:
    ConfigFolder()
    {
        static int count = 0;
        path = std::filesystem::temp_directory_path() /
               ("sd-config-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::filesystem::copy(ShippedConfigFolder(), path, std::filesystem::copy_options::recursive);
    }
    ~ConfigFolder() { std::filesystem::remove_all(path); }
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    /// The folder.
    const std::filesystem::path& Path() const { return path; }
    /// The full name of a file of the folder, as error messages name it.
    std::string File(const std::string& name) const { return (path / name).string(); }

    /// Rewrites a file after changing its JSON.
    void Edit(const std::string& name, const std::function<void(nlohmann::ordered_json&)>& change) const
    {
        nlohmann::ordered_json json = Engine::LoadJsonFile(path / name);
        change(json);
        Write(name, json.dump(2));
    }
    /// Replaces a file's text.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }

private:
    std::filesystem::path path;
};

} // namespace Tarvik::Configuration::Testing
