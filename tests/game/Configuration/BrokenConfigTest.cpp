/*
 * Breaks one configuration file at a time and compares the whole error text that loading then
 * gives. Each row of a table holds a file name, a way to break that file and the expected message.
 * The loop gives each row its own temporary copy of the shipped folder, breaks the file there,
 * picks the loader that reads it and catches the DataError. A separate test does the same for a
 * boolean in the gloves file.
 */
#include "engine/storage/DataError.h"
#include "game/Configuration/ConfigLoader.h"

#include "game/Configuration/ConfigFolder.h"

#include <gtest/gtest.h>

namespace Tarvik::Configuration
{
namespace
{

using Json = nlohmann::ordered_json;
using Testing::ConfigFolder;

// One broken file: the load fails with "<full file name>: <message>", where {folder} stands for the folder.
struct BrokenCase
{
    const char* file;
    // Rows that supply text pass nullptr here, which makes an empty std::function; calling it
    // would throw std::bad_function_call.
    std::function<void(Json&)> breakIt; // changes the file's JSON, or
    // When both are set this one wins and breakIt is ignored, so a row should fill in just one of
    // the two.
    const char* text;                   // replaces its text when not null
    // Holds the part after the file name. The folder is a placeholder because the temporary path
    // is known only once the test runs.
    std::string message;
};

// Takes the message by value, so the row in the shared table keeps its placeholder. Only the first
// {folder} is replaced, and a message without one comes back unchanged.
std::string Expand(std::string message, const ConfigFolder& folder)
{
    const std::string token = "{folder}";
    if (const auto at = message.find(token); at != std::string::npos)
    {
        message.replace(at, token.size(), folder.Path().string());
    }
    return message;
}

// Makes 256 copies of one valid spot, one more than the 255 allowed, so the number of entries is
// the only thing wrong with the list.
Json TooManyTrampolineSpots(const Json& spot)
{
    Json spots = Json::array();
    for (int i = 0; i < 256; ++i)
    {
        spots.push_back(spot);
    }
    return spots;
}

// Loads the folder the way the game reads that file: the booster settings are read on their own.
void LoadRecordsOf(const std::string& file, const ConfigFolder& folder)
{
    // The match is by exact file name. A row for another file that only LoadPickUpConfigs reads
    // needs its name added here; otherwise LoadGameConfig would never look at the broken file and
    // the row would fail as loaded.
    if (file == "GlovesConfig.json" || file == "RocketLauncherConfig.json")
    {
        LoadPickUpConfigs(folder.Path());
    }
    else
    {
        LoadGameConfig(folder.Path());
    }
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Many rows sit just past a limit, so that a limit moved by one is noticed: layer 32
// against 31, subdivision 9 against 8, gloves 17 against 16, and 159 bots against 158, which is
// also the length of the bot name list.
const std::vector<BrokenCase>& Cases()
{
    static const std::vector<BrokenCase> cases{
        {"GameFieldConfig.json", [](Json& j) { j.erase("fieldSize"); }, nullptr,
         "field 'fieldSize': expected an integer, found nothing"},
        {"BotsConfig.json", [](Json& j) { j["botSpeed"] = 3; }, nullptr,
         "field 'botSpeed': unexpected field"},
        {"CarsConfig.json", [](Json& j) { j["premiumCars"][0]["cost"] = 100; }, nullptr,
         "field 'premiumCars[0].cost': unexpected field"},
        {"CarsConfig.json", [](Json& j) { j["maxVelocity"] = "fast"; }, nullptr,
         "field 'maxVelocity': expected a number, found a string"},
        {"AdsConfig.json", [](Json& j) { j["moneyPrizes"][1] = "30"; }, nullptr,
         "field 'moneyPrizes[1]': expected an integer, found a string"},
        {"CarSkinsConfig.json", [](Json& j) { j["configs"][2]["cost"] = 1.5; }, nullptr,
         "field 'configs[2].cost': expected an integer, found a decimal number"},
        {"GameConfig.json", [](Json& j) { j["uiConfig"] = "UIConfigOld"; }, nullptr,
         "field 'uiConfig': expected the name of a configuration file in {folder}, found 'UIConfigOld'"},
        {"GameConfig.json", [](Json& j) { j["uiConfig"] = "../UIConfig"; }, nullptr,
         "field 'uiConfig': expected the name of a configuration file (letters, digits, '_' and '-'), found "
         "'../UIConfig'"},
        {"HitsViewConfig.json", nullptr, "{\n  \"hintsViews\": [\"Hint_Coins\",]\n}\n",
         "invalid JSON at line 2, column 31: syntax error while parsing value - unexpected ']'; expected "
         "'[', "
         "'{', or a literal"},
        {"CameraConfig.json", [](Json& j) { j["cameraChasingCurve"] = "smooth"; }, nullptr,
         "field 'cameraChasingCurve': a curve is {\"keys\": [...]} or [[time, value], ...], got string"},
        {"RewardBonusesConfig.json", [](Json& j) { j["rewardPickUpsData"][1]["adsPlacement"] = "Sometimes"; },
         nullptr,
         "field 'rewardPickUpsData[1].adsPlacement': expected one of AfterMatchInterstitial, "
         "AfterMatchRewardedVideo, ShopRewardedVideo, GlovesRewardedVideo, RocketRewardedVideo, Banner, "
         "found "
         "'Sometimes'"},
        {"LayersConfig.json", [](Json& j) { j["groundLayer"] = 32; }, nullptr,
         "field 'groundLayer': expected an integer from 0 to 31, found 32"},
        {"UIConfig.json", [](Json& j) { j["congratsForPlace"].erase(3); }, nullptr,
         "field 'congratsForPlace': expected at least 4 entries (one per coin prize), found 3"},
        {"FeaturesConfig.json", [](Json& j) { j["pickUpsLevelsStart"][2]["pickUp"] = "PickUp_Coins"; },
         nullptr,
         "field 'pickUpsLevelsStart[2].pickUp': expected a pickup template not listed before, found "
         "'PickUp_Coins'"},
        {"TrampolinesConfig.json",
         [](Json& j) { j["trampolinePositions"] = TooManyTrampolineSpots(j["trampolinePositions"][0]); },
         nullptr, "field 'trampolinePositions': expected at most 255 entries, found 256"},
        {"GameFieldConfig.json", [](Json& j) { j["levels"] = Json::array(); }, nullptr,
         "field 'levels': expected at least one level block, found an empty array"},
        {"GameFieldConfig.json", [](Json& j) { j["maxLevelsInStage"] = 0; }, nullptr,
         "field 'maxLevelsInStage': expected an integer of at least 1, found 0"},
        {"UIConfig.json", [](Json& j) { j["matchesToFirstShowRateUs"] = "four"; }, nullptr,
         "field 'matchesToFirstShowRateUs': expected an integer, found a string"},
        {"CarsConfig.json", [](Json& j) { j["force"] = 0; }, nullptr,
         "field 'force': expected a number above 0.0, found 0.0"},
        {"BotsConfig.json", [](Json& j) { j["hasGlovesChance"] = 1.5; }, nullptr,
         "field 'hasGlovesChance': expected a number from 0 to 1, found 1.5"},
        {"BotsConfig.json", [](Json& j) { j["botsCount"] = 159; }, nullptr,
         "field 'botsCount': expected an integer from 0 to 158, found 159"},
        {"CameraConfig.json", [](Json& j) { j["xMotionCurve"] = Json::parse("[[0, 0]]"); }, nullptr,
         "field 'xMotionCurve': expected a curve whose last key is after time 0, found a last key at 0.0"},
        {"CarsConfig.json", [](Json& j) { j["premiumCars"][1]["previewPremiumShopConfig"]["scale"] = "big"; },
         nullptr, "field 'premiumCars[1].previewPremiumShopConfig.scale': expected a number, found a string"},
        {"BonusesConfig.json", [](Json& j) { j["gameFieldSubdivision"] = 9; }, nullptr,
         "field 'gameFieldSubdivision': expected an integer of at most 8, found 9"},
        {"BonusesConfig.json", [](Json& j) { j["gameFieldSubdivision"] = 2147483647; }, nullptr,
         "field 'gameFieldSubdivision': expected an integer of at most 8, found 2147483647"},
        {"TrampolinesConfig.json", [](Json& j) { j["bumpForce"] = 31; }, nullptr,
         "field 'bumpForce': expected a number from 0.0 to 30.0, found 31.0"},
        {"TrampolinesConfig.json", [](Json& j) { j["accelerationForce"] = 1e30; }, nullptr,
         "field 'accelerationForce': expected a number from 0.0 to 30.0, found 1e+30"},
        {"TrampolinesConfig.json", [](Json& j) { j["shockWaveHitPower"] = -4; }, nullptr,
         "field 'shockWaveHitPower': expected a number from 0.0 to 30.0, found -4.0"},
        {"TrampolinesConfig.json", [](Json& j) { j["reboundForce"] = 1001; }, nullptr,
         "field 'reboundForce': expected a number from 0.0 to 30.0, found 1001.0"},
        {"TrampolinesConfig.json", [](Json& j) { j["reboundJumpHeight"] = 2.5; }, nullptr,
         "field 'reboundJumpHeight': expected a number from 0.0 to 2.0, found 2.5"},
        {"GlovesConfig.json", [](Json& j) { j["glovesCount"] = 17; }, nullptr,
         "field 'glovesCount': expected an integer from 0 to 16, found 17"},
        {"GlovesConfig.json", [](Json& j) { j["forwardPunchForce"] = 5000; }, nullptr,
         "field 'forwardPunchForce': expected a number from 0.0 to 30.0, found 5000.0"},
        {"GlovesConfig.json", [](Json& j) { j["upPunchForce"] = -1; }, nullptr,
         "field 'upPunchForce': expected a number from 0.0 to 2.0, found -1.0"},
        {"RocketLauncherConfig.json", [](Json& j) { j["forcePushRocketHit"] = 2000; }, nullptr,
         "field 'forcePushRocketHit': expected a number from 0.0 to 30.0, found 2000.0"},
        {"RocketLauncherConfig.json", [](Json& j) { j["heightJumpRocketHit"] = 1e9; }, nullptr,
         "field 'heightJumpRocketHit': expected a number from 0.0 to 30.0, found 1000000000.0"},
        {"RocketLauncherConfig.json", [](Json& j) { j["rocketShotTimeout"] = 0; }, nullptr,
         "field 'rocketShotTimeout': expected a number from 0.1 to 60.0, found 0.0"},
        {"RocketLauncherConfig.json", [](Json& j) { j["rocketReloadTime"] = 0.01; }, nullptr,
         "field 'rocketReloadTime': expected a number from 0.1 to 60.0, found 0.01"},
        {"CarsConfig.json", [](Json& j) { j["jumpForce"] = 1000; }, nullptr,
         "field 'jumpForce': expected a number from 0.0 to 30.0, found 1000.0"},
        {"CarsConfig.json", [](Json& j) { j["collisionForce"] = 30.5; }, nullptr,
         "field 'collisionForce': expected a number from 0.0 to 30.0, found 30.5"},
        {"RocketLauncherConfig.json", [](Json& j) { j["rocketSpeed"] = 51; }, nullptr,
         "field 'rocketSpeed': expected a number from 0.0 to 50.0, found 51.0"},
        {"RocketLauncherConfig.json", [](Json& j) { j["rocketDestructionTime"] = 3600; }, nullptr,
         "field 'rocketDestructionTime': expected a number from 0.0 to 30.0, found 3600.0"},
    };
    return cases;
}

TEST(BrokenConfig, EveryBreakNamesTheFileAndTheField)
{
    for (const BrokenCase& c : Cases())
    {
        // All rows share one test, so a failure carries the row's message to show which row it
        // came from.
        SCOPED_TRACE(c.message);
        // Constructed inside the loop, so each row starts from unbroken files and its folder is
        // removed before the next row.
        const ConfigFolder folder;
        // Malformed JSON has to be written as text, since Edit parses the file and writes it back
        // with dump, which gives valid JSON.
        if (c.text != nullptr)
        {
            folder.Write(c.file, c.text);
        }
        else
        {
            folder.Edit(c.file, c.breakIt);
        }
        try
        {
            LoadRecordsOf(c.file, folder);
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << "loaded a broken folder";
        }
        catch (const Engine::DataError& error)
        {
            // Comparing the full text also pins the prefix. The botSpeed row, for example, expects
            // the folder's path, then "/BotsConfig.json: field 'botSpeed': unexpected field".
            EXPECT_EQ(std::string(error.what()), folder.File(c.file) + ": " + Expand(c.message, folder));
        }
    }
}

TEST(BrokenConfig, PickUpConfigsAreReadAsStrictly)
{
    const ConfigFolder folder;
    // A boolean must not pass as a number: read as 1 it would lie within the allowed 0 to 16 and
    // load without complaint.
    folder.Edit("GlovesConfig.json", [](Json& j) { j["glovesCount"] = true; });
    try
    {
        LoadPickUpConfigs(folder.Path());
        FAIL() << "loaded a broken folder";
    }
    catch (const Engine::DataError& error)
    {
        // For a boolean the message shows the value itself, "found true", where a string is
        // described only as "a string".
        EXPECT_EQ(std::string(error.what()), folder.File("GlovesConfig.json") +
                                                 ": field 'glovesCount': expected an integer, found true");
    }
}

} // namespace
} // namespace Tarvik::Configuration
