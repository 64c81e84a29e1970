// The configuration loader: the shipped records with one file replaced by the input (its first byte picks
// which) load, or stop with a DataError naming the file.

#include "Quiet.h"
#include "engine/storage/DataError.h"
#include "game/Configuration/ConfigLoader.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// A working copy of the shipped records, so that fuzzing never writes to the originals. The
// process id in its name keeps fuzzers running side by side apart.
struct Folder
{
    std::filesystem::path path;
    std::vector<std::filesystem::path> files;

    Folder()
    {
        path = std::filesystem::temp_directory_path() / ("sd-fuzz-config-" + std::to_string(getpid()));
        // A run that crashed skips the destructor and may have left a folder of this name.
        std::filesystem::remove_all(path);
        std::filesystem::copy(std::filesystem::path(SD_DATA_DIR) / "config", path);
        for (const auto& entry : std::filesystem::directory_iterator(path))
        {
            if (entry.path().extension() == ".json")
            {
                files.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting lets a saved input pick the same file on each
        // run.
        std::sort(files.begin(), files.end());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Fuzz::Quiet();
    (void)quiet;
    static Folder folder;
    if (size == 0)
    {
        return 0;
    }
    // Wraps the byte round the list: with 5 files, 7 picks index 2. The folder must hold at least
    // one .json file.
    const std::filesystem::path& file = folder.files[data[0] % folder.files.size()];
    const std::string original = Read(file);
    Write(file, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try
    {
        Tarvik::Configuration::LoadGameConfig(folder.path);
        Tarvik::Configuration::LoadPickUpConfigs(folder.path);
        Tarvik::Configuration::LoadAnalyticsConfig(folder.path);
        Tarvik::Configuration::LoadNetworkConfig(folder.path);
        Tarvik::Configuration::LoadServiceAddresses(folder.path);
    }
    catch (const Engine::DataError&)
    {
    }
    // Puts the record back, so the next input again meets just one replaced file. Any exception
    // other than DataError skips this and ends the run as a finding.
    Write(file, original);
    return 0;
}
