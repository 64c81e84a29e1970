// The whole game without a window: the real data, the real scene, the driver pressing the real buttons.
#include "app/GameApp.h"

#include "engine/core/Installed.h"
#include "engine/core/Random.h"
#include "engine/storage/DataError.h"
#include "game/Core/Meta.h"
#include "game/Debug/DebugOptions.h"
#include "game/GameServices.h"
#include "game/Model/Player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace App
{
namespace
{

namespace fs = std::filesystem;

fs::path TempFolder(const std::string& name)
{
    const fs::path folder =
        fs::temp_directory_path() / ("sinkhole-derby-test-" + name + "-" +
                                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct GameRun
{
    int exitCode = -1;
    std::vector<MatchStats> matches;
    std::vector<std::string> reportLines;
};

GameRun Play(std::uint64_t seed, int matches, const fs::path& dataDir, bool tour = false,
             const std::function<void(const GameApp&)>& afterRun = nullptr)
{
    Options options;
    options.seed = seed;
    options.headless = true;
    options.tour = tour;
    options.matches = matches;
    options.dataDir = dataDir.string();
    options.report = (dataDir / "report.jsonl").string();
    GameRun run;
    {
        GameApp app(options);
        app.Load(DataRoot());
        app.BuildScene();
        run.exitCode = app.RunHeadless([&](const MatchStats& stats) { run.matches.push_back(stats); });
        if (afterRun)
        {
            afterRun(app);
        }
    }
    std::ifstream report(*options.report);
    for (std::string line; std::getline(report, line);)
    {
        run.reportLines.push_back(line);
    }
    return run;
}

TEST(HeadlessGame, ATourOpensTheSettingsOnEveryMenuAndLeavesTheSoundAsItFoundIt)
{
    TourLog tour;
    bool muted = true;
    bool eventStarted = false;
    const GameRun run = Play(3, 2, TempFolder("tour"), true,
                             [&](const GameApp& app)
                             {
                                 tour = app.LastTour();
                                 muted = app.GetMeta()->Player().MuteSound;
                                 eventStarted = app.GetMeta()->Player().CarEventIsStarted;
                             });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.matches.size(), 2u);
    EXPECT_EQ(tour.settingsOpened, 2) << "once on each menu before play";
    EXPECT_EQ(tour.soundToggles, 4) << "off and on again each time";
    EXPECT_FALSE(muted);
    EXPECT_TRUE(eventStarted) << "the car event's introduction was read and closed";
}

TEST(HeadlessGame, PlaysMatchesThroughTheScreensAndReportsEach)
{
    const GameRun run = Play(11, 2, TempFolder("play"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.matches.size(), 2u);
    for (const MatchStats& match : run.matches)
    {
        EXPECT_EQ(static_cast<int>(match.results.size()), match.bots + 1) << "every car has a row";
        EXPECT_GE(match.playerPlace, 1);
        EXPECT_LE(match.playerPlace, match.bots + 1);
        EXPECT_GT(match.simulatedSeconds, 0);
        EXPECT_GT(match.tilesDropped, 0);
        EXPECT_EQ(match.falls, match.bots) << "everybody but the winner falls";
        for (std::size_t i = 0; i < match.results.size(); ++i)
        {
            EXPECT_EQ(match.results[i].Place, static_cast<int>(i) + 1) << "the table is best first";
        }
    }
    EXPECT_EQ(run.matches[1].level, run.matches[0].level + 1) << "a finished match moves the level on";
    ASSERT_EQ(run.reportLines.size(), 2u);
    for (const char* key :
         {"\"seed\":11", "\"level\":", "\"bots\":", "\"seconds\":", "\"results\":", "\"playerPlace\":",
          "\"playerPrize\":", "\"tilesDropped\":", "\"jumps\":", "\"falls\":"})
    {
        EXPECT_NE(run.reportLines[0].find(key), std::string::npos) << key;
    }
}

TEST(HeadlessGame, TheAppInstallsItsServicesAndHandsTheDebugSheetTheFlowsProfile)
{
    Options options;
    options.headless = true;
    options.frames = 1;
    options.seed = 4;
    options.dataDir = TempFolder("services").string();
    {
        GameApp app(options);
        app.Load(DataRoot());
        app.BuildScene();
        EXPECT_EQ(&Engine::Random::Shared(), &app.GetServices().Random());
        EXPECT_EQ(Engine::Random::Shared().SeedValue(), 4u);
        EXPECT_EQ(Tarvik::Debug::DebugOptions::Current().Player(), nullptr) << "the flow has not started yet";

        ASSERT_EQ(app.RunHeadless(), 0);
        const Tarvik::Debug::DebugOptions& sheet = Tarvik::Debug::DebugOptions::Current();
        EXPECT_EQ(sheet.Player(), &app.GetMeta()->Player());
        EXPECT_EQ(sheet.Config(), &app.GetConfig());
        EXPECT_EQ(sheet.Meta(), static_cast<Tarvik::Core::IMeta*>(app.GetMeta()));
    }
    EXPECT_EQ(Engine::Installed<Engine::Random>::Get(), nullptr) << "nothing the app installed outlives it";
    EXPECT_EQ(Engine::Installed<Tarvik::Debug::DebugOptions>::Get(), nullptr);
}

TEST(HeadlessGame, SameSeedPlaysTheSameMatch)
{
    const GameRun first = Play(5, 1, TempFolder("first"));
    const GameRun second = Play(5, 1, TempFolder("second"));
    ASSERT_EQ(first.reportLines.size(), 1u);
    EXPECT_EQ(first.reportLines, second.reportLines);
}

TEST(HeadlessGame, BrokenConfigurationStopsStartUpNamingFileAndField)
{
    const fs::path root = TempFolder("broken");
    fs::copy(DataRoot(), root, fs::copy_options::recursive);
    const fs::path file = root / "config" / "GameFieldConfig.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string json = text.str();
    json.replace(json.find("\"fieldSize\": 24"), std::string("\"fieldSize\": 24").size(),
                 "\"fieldSize\": \"big\"");
    std::ofstream(file) << json;

    GameApp app(Options{});
    try
    {
        app.Load(root);
        FAIL() << "a broken record must stop start-up";
    }
    catch (const Engine::DataError& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("GameFieldConfig.json"), std::string::npos) << message;
        EXPECT_NE(message.find("field 'fieldSize': expected an integer, found a string"), std::string::npos)
            << message;
    }
}

} // namespace
} // namespace App
