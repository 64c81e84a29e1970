// The whole game without a window: the real data, the real scene, the driver pressing the real buttons.
#include "app/GameApp.h"
#include "app/MatchStatsCollector.h"

#include "engine/core/Installed.h"
#include "engine/core/Random.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"
#include "game/Common/Prefs.h"
#include "game/Core/Field/GameFieldManager.h"
#include "game/Core/Field/Hexagon.h"
#include "game/Core/Game.h"
#include "game/Core/Meta.h"
#include "game/Debug/DebugOptions.h"
#include "game/GameServices.h"
#include "game/Model/Player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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

TEST(HeadlessGame, ATourBuysTheCheapestSkinAndTrailItCanAffordWearsThemAndReportsEachMenusPurchases)
{
    TourLog tour;
    std::string skin, trail;
    std::vector<std::string> openSkins, openTrails;
    // A player who saved up: the first menu already pays for the cheapest skin and the cheapest trail.
    const fs::path folder = TempFolder("store-tour");
    Engine::SettingsStore::Open(folder / Engine::SettingsStore::DEFAULT_FILE_NAME)
        ->SetString(Tarvik::Common::Prefs::PLAYER_DATA_KEY,
                    R"({"softMoney":1000,"Skin":"Skin_Pebble","OpenSkins":["Skin_Pebble"],)"
                    R"("Trail":"Trail_Default","OpenTrails":["Trail_Default"]})");
    const GameRun run = Play(3, 3, folder, true,
                             [&](const GameApp& app)
                             {
                                 tour = app.LastTour();
                                 const Tarvik::Model::Player& player = app.GetMeta()->Player();
                                 skin = player.Skin;
                                 trail = player.Trail;
                                 openSkins = player.OpenSkins;
                                 openTrails = player.OpenTrails;
                             });
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.reportLines.size(), 3u);
    EXPECT_EQ(tour.storeOpens, 3) << "once on each menu";
    EXPECT_GE(tour.pagesTurned, 3 * 4) << "the skins and the trails span two pages: there and back by swipes";
    EXPECT_GE(tour.purchases, 2);
    EXPECT_EQ(tour.equips, tour.purchases) << "everything bought is worn";

    std::vector<nlohmann::json> bought;
    for (const std::string& line : run.reportLines)
    {
        const nlohmann::json report = nlohmann::json::parse(line);
        ASSERT_TRUE(report.contains("store")) << line;
        const nlohmann::json& store = report["store"];
        int paid = 0;
        for (const nlohmann::json& purchase : store["purchases"])
        {
            paid += purchase["price"].get<int>();
            bought.push_back(purchase);
        }
        EXPECT_EQ(store["coinsAfter"].get<int>(), store["coinsBefore"].get<int>() - paid)
            << "the balance counts each price down";
    }
    EXPECT_EQ(nlohmann::json::parse(run.reportLines[0])["store"]["coinsBefore"], 1000);
    EXPECT_EQ(nlohmann::json::parse(run.reportLines[0])["store"]["purchases"].size(), 2u)
        << "a skin and a trail";
    ASSERT_GE(bought.size(), 2u);
    EXPECT_EQ(bought[0]["kind"], "skin");
    EXPECT_EQ(bought[1]["kind"], "trail");
    EXPECT_EQ(bought[0]["name"], "Skin_Sprout") << "the cheapest skin";
    EXPECT_EQ(bought[1]["name"], "Trail_Sparks") << "the cheapest trail";
    // The last item of each kind bought is the one worn; every one is owned.
    std::string lastSkin, lastTrail;
    for (const nlohmann::json& purchase : bought)
    {
        const std::string name = purchase["name"];
        const bool isSkin = purchase["kind"] == "skin";
        (isSkin ? lastSkin : lastTrail) = name;
        const auto& owned = isSkin ? openSkins : openTrails;
        EXPECT_NE(std::find(owned.begin(), owned.end(), name), owned.end()) << name;
    }
    EXPECT_EQ(skin, lastSkin);
    EXPECT_EQ(trail, lastTrail);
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

TEST(HeadlessGame, EveryTileThatStartsSinkingIsCountedOnce)
{
    // The report's count against every tile of the field watched after every frame of each match.
    Options options;
    options.seed = 3;
    options.headless = true;
    options.matches = 2;
    options.dataDir = TempFolder("tiles").string();
    GameApp app(options);
    app.Load(DataRoot());
    app.BuildScene();
    std::vector<Tarvik::Core::HexagonState> last;
    int seen = 0;
    std::vector<std::pair<int, int>> counts; // per match: the report's, then the watched one
    const int exitCode = app.RunHeadless(
        [&](const MatchStats& stats)
        {
            counts.emplace_back(stats.tilesDropped, seen);
            seen = 0;
        },
        [&](const MatchStatsCollector& collector)
        {
            const auto& tiles = app.GetMeta()->Game().GameFieldManager().Hexagons();
            last.resize(tiles.size(), Tarvik::Core::HexagonState::Default);
            for (std::size_t i = 0; i < tiles.size(); ++i)
            {
                const auto state = tiles[i] ? tiles[i]->State() : Tarvik::Core::HexagonState::Default;
                if (collector.Counting() && state == Tarvik::Core::HexagonState::Drop && last[i] != state)
                {
                    ++seen;
                }
                last[i] = state;
            }
        });
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(counts.size(), 2u);
    for (const auto& [reported, watched] : counts)
    {
        EXPECT_GT(watched, 0);
        EXPECT_EQ(reported, watched);
    }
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
    json.replace(json.find("\"fieldSize\": 26"), std::string("\"fieldSize\": 26").size(),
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
