// Where the installed game finds its data, how its links open, and the window's icon.

#include "app/DataRoot.h"
#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "engine/gl/Screenshot.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace App
{
namespace
{

namespace fs = std::filesystem;

// One row of the data folder search: what lies on disk, what the environment variable says, and
// which folder must win.
struct DataRootCase
{
    const char* name;
    bool installed;         ///< <prefix>/share/sinkhole-derby holds the data
    bool sourceTree;        ///< the source tree's data folder holds the data
    // A null pointer stands for a variable that is not set, "" for one that is set but empty.
    const char* overridden; ///< SINKHOLE_DERBY_DATA
    const char* expected;   ///< "installed", "source", the override, or "" for none found
};

class DataRootChoice : public ::testing::TestWithParam<DataRootCase>
{
};

TEST_P(DataRootChoice, TakesTheFirstFolderThatHoldsTheData)
{
    const DataRootCase& c = GetParam();
    Engine::Testing::TempFolder root;
    // Only the bin folder is created, not the program itself, so the search has to work from the
    // path alone.
    const fs::path program = root.Path() / "prefix/bin/sinkhole-derby";
    const fs::path installed = root.Path() / "prefix/share/sinkhole-derby";
    const fs::path source = root.Path() / "checkout/data";
    fs::create_directories(program.parent_path());
    // Both candidate folders exist in every case and only the config folder inside tells them
    // apart, so a search that merely asked whether the folder exists would fail here.
    fs::create_directories(c.installed ? installed / "config" : installed);
    fs::create_directories(c.sourceTree ? source / "config" : source);

    const std::optional<fs::path> found = FindDataRoot(program, c.overridden, source);

    const std::string expected = c.expected;
    if (expected.empty())
    {
        EXPECT_FALSE(found.has_value()) << *found;
    }
    else
    {
        ASSERT_TRUE(found.has_value());
        // Anything but the two key words is taken as a literal path. The override
        // "/elsewhere/data" is not created by the test, yet it is expected back unchanged.
        const fs::path wanted = expected == "installed" ? installed
                                : expected == "source"  ? source
                                                        : fs::path(expected);
        // The comparison is on normalised text, so a result spelled
        // prefix/bin/../share/sinkhole-derby still equals prefix/share/sinkhole-derby.
        EXPECT_EQ(found->lexically_normal(), wanted.lexically_normal());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataRootChoice,
    ::testing::Values(DataRootCase{"InstalledBeforeSourceTree", true, true, nullptr, "installed"},
                      DataRootCase{"SourceTreeForDeveloperBuilds", false, true, nullptr, "source"},
                      DataRootCase{"OverrideBeforeEverything", true, true, "/elsewhere/data",
                                   "/elsewhere/data"},
                      DataRootCase{"EmptyOverrideIgnored", false, true, "", "source"},
                      DataRootCase{"NothingFound", false, false, nullptr, ""}),
    [](const ::testing::TestParamInfo<DataRootCase>& info) { return std::string(info.param.name); });

TEST(LinkOpenMode, OnlyAPlayerAtTheWindowOpensTheBrowser)
{
    Options window;
    EXPECT_EQ(LinkOpenMode(window), Engine::UrlOpenMode::System);

    struct Unattended
    {
        const char* name;
        void (*set)(Options&);
    };
    const Unattended unattended[] = {
        {"headless", [](Options& o) { o.headless = true; }},
        {"screenshot", [](Options& o) { o.screenshot = "shot.png"; }},
        {"demo", [](Options& o) { o.demo = true; }},
        {"tests", [](Options& o) { o.recordLinks = true; }},
    };
    for (const auto& run : unattended)
    {
        // Fresh options for each run, so that each setting has to switch the browser off by
        // itself.
        Options options;
        run.set(options);
        EXPECT_EQ(LinkOpenMode(options), Engine::UrlOpenMode::Recording) << run.name;
    }
}

TEST(WindowIcon, TheShippedIconIsASquareWithClearCorners)
{
    const Engine::Image icon = Engine::ReadPng(DataRoot() / WindowLoop::ICON_FILE);
    // The size is asserted first because the byte offsets below hold only for 64 by 64 pixels.
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    EXPECT_EQ(icon.rgba[3], 0) << "the top left corner is transparent";
    // Four bytes a pixel, row by row: pixel (32, 32) is number 2080 and starts at byte 8320, so
    // its alpha is byte 8323.
    const std::size_t centre = (32u * 64u + 32u) * 4u;
    EXPECT_EQ(icon.rgba[centre + 3], 255) << "the middle is opaque";
}

} // namespace
} // namespace App
