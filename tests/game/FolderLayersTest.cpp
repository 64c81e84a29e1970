// The folders of the game include each other one way only, lowest first:
//   Common -> Configuration -> Model -> RemoteConfigurations -> AnalyticsSystems -> AdsSystems -> GamePlay
//   -> Core -> UI -> Debug
// A file may include its own folder and the folders before it; subfolders count with their top folder.
// The files at the root of the game (the one registration of component kinds, the run's services) may
// include every folder.

#include "game/Support/ShippedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Tarvik
{
namespace
{

const std::vector<std::string> ORDER = {"Common",
                                        "Configuration",
                                        "Model",
                                        "RemoteConfigurations",
                                        "AnalyticsSystems",
                                        "AdsSystems",
                                        "GamePlay",
                                        "Core",
                                        "UI",
                                        "Debug"};

std::ptrdiff_t Rank(const std::string& folder)
{
    return std::distance(ORDER.begin(), std::find(ORDER.begin(), ORDER.end(), folder));
}

TEST(FolderLayers, NoFolderOfTheGameIncludesAHigherOne)
{
    // The shipped data folder the build names sits at the root of the source tree.
    const std::filesystem::path game = Core::Testing::ShippedDataFolder().parent_path() / "src" / "game";
    const std::regex include(R"re(#include\s+"game/(([^/"]+)/[^"]+)")re");
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
        {
            continue;
        }
        const std::string file = entry.path().lexically_relative(game).generic_string();
        const auto slash = file.find('/');
        if (slash == std::string::npos)
        {
            continue;
        }
        const std::string folder = file.substr(0, slash);
        folders.insert(folder);
        ASSERT_LT(Rank(folder), static_cast<std::ptrdiff_t>(ORDER.size()))
            << "a folder out of the order: " << folder;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m)
        {
            const std::string included = (*m)[1];
            if (Rank((*m)[2]) > Rank(folder))
            {
                ADD_FAILURE() << file << " includes the higher folder's " << included;
            }
        }
    }
    EXPECT_EQ(folders.size(), ORDER.size()) << "every folder of the order holds code";
}

} // namespace
} // namespace Tarvik
