/*
 * Checks the rules that configuration records apply to their own values: defaults for absent
 * fields, limits on a place or a prize count, line breaks in texts, correction on validation and
 * the order of pickups. Tests that need special values edit a temporary copy of the shipped folder
 * and load it, while the others use default-constructed records or the shipped data as it is.
 */
#include "engine/core/Log.h"
#include "game/Configuration/ConfigLoader.h"

#include "game/Configuration/ConfigFolder.h"

#include <gtest/gtest.h>

namespace Tarvik::Configuration
{
namespace
{

using Json = nlohmann::ordered_json;
using Testing::ConfigFolder;
using Testing::ShippedConfigFolder;

// Covers fields of top-level records and, with scale, a field of a record nested inside a list
// entry.
TEST(ConstructorDefaults, ApplyWhenTheFileLeavesThemOut)
{
    const ConfigFolder folder;
    folder.Edit("GameFieldConfig.json", [](Json& j) { j.erase("maxLevelsInStage"); });
    folder.Edit("AdsConfig.json", [](Json& j) { j.erase("moneyPrizes"); });
    folder.Edit("UIConfig.json",
                [](Json& j)
                {
                    for (const char* field : {"matchesToFirstShowRateUs", "minHoursToRepeatRateUs",
                                              "maxDeclineCountForRateUs", "matchesCountToShowAfterDecline"})
                    {
                        j.erase(field);
                    }
                });
    folder.Edit("CarsConfig.json",
                [](Json& j) { j["premiumCars"][1]["previewPremiumShopConfig"].erase("scale"); });

    const auto config = LoadGameConfig(folder.Path());
    EXPECT_EQ(config->GameFieldConfig().MaxLevelsInStage(), 10);
    EXPECT_EQ(config->AdsConfig().MoneyPrizes(), (std::vector<std::int32_t>{45, 30, 30, 15}));
    EXPECT_EQ(config->UIConfig().MatchesToFirstShowRateUs(), 4);
    EXPECT_EQ(config->UIConfig().MinHoursToRepeatRateUs(), 24);
    EXPECT_EQ(config->UIConfig().MaxDeclineCountForRateUs(), 3);
    EXPECT_EQ(config->UIConfig().MatchesCountToShowAfterDecline(), 2);
    EXPECT_EQ(config->CarsConfig().PremiumCars()[1].PreviewPremiumShopConfig().Scale(), 1.0f);

    // The same values without any file, so the defaults must also hold for a record that no loader
    // has filled.
    EXPECT_EQ(GameFieldConfig().MaxLevelsInStage(), 10) << "a record created without editor data";
    EXPECT_EQ(AdsConfig().MoneyPrizesCount(), 4);
    EXPECT_EQ(ModelPreviewTransformInfo().Scale(), 1.0f);
}

TEST(AdsConfig, MoneyPrizeClampsThePlaceToTheList)
{
    const AdsConfig prizes;
    // Places count from 1, so place 2 reads index 1 of 45, 30, 30, 15. Place 6 is past the end and
    // gets the last prize, 15; places 0 and -3 get the first, 45.
    const std::vector<std::pair<std::int32_t, std::int32_t>> placeToPrize{{1, 45}, {2, 30}, {3, 30}, {4, 15},
                                                                          {6, 15}, {0, 45}, {-3, 45}};
    for (const auto& [place, prize] : placeToPrize)
    {
        EXPECT_EQ(prizes.GetMoneyPrize(place), prize) << "place " << place;
    }
}

TEST(UIConfig, CongratsTextPutsEachWordOnItsLineAndClampsByPrizes)
{
    const ConfigFolder folder;
    folder.Edit("UIConfig.json",
                [](Json& j) {
                    // Five texts for four prizes load without error, because the loader only
                    // demands a minimum. The double space in "So  close" is deliberate.
                    j["congratsForPlace"] = {"Winner winner", "Second", "Third place", "So  close", "Five"};
                });
    const auto config = LoadGameConfig(folder.Path());
    const UIConfig& ui = config->UIConfig();
    struct Case
    {
        std::int32_t place, prizes;
        const char* text;
    };
    // Each space becomes its own line break, so two spaces leave an empty line between the words.
    // The place is limited by the prize count and not by the number of texts: place 9 of 4 gives
    // the fourth text, and place 4 of 2 gives "Second".
    for (const Case& c :
         {Case{1, 4, "Winner\r\nwinner"}, Case{9, 4, "So\r\n\r\nclose"}, Case{0, 4, "Winner\r\nwinner"},
          Case{3, 4, "Third\r\nplace"}, Case{4, 2, "Second"}, Case{5, 5, "Five"}})
    {
        EXPECT_EQ(ui.GetCongratsText(c.place, c.prizes), c.text) << "place " << c.place << ", " << c.prizes;
    }
    // With no prizes there is no place to clamp to, so even place 1 throws.
    EXPECT_THROW(ui.GetCongratsText(1, 0), std::out_of_range);
}

TEST(BonusesConfig, ValidationCorrectsASubdivisionBelowOneWithALogLine)
{
    Engine::InitLog();
    struct Case
    {
        std::int32_t authored, validated;
        const char* line; // nullptr: no line
    };
    for (const Case& c : {Case{0, 1, "<color=red> Game Field Subdivision was 0, setup it to 1</color>"},
                          Case{-2, 1, "<color=red> Game Field Subdivision was -2, setup it to 1</color>"},
                          Case{3, 3, nullptr}})
    {
        const ConfigFolder folder;
        folder.Edit("BonusesConfig.json", [&](Json& j) { j["gameFieldSubdivision"] = c.authored; });
        const auto config = LoadGameConfig(folder.Path());
        // Loading keeps 0 and -2 as they are; only OnValidate raises them to 1.
        EXPECT_EQ(config->BonusesConfig().GameFieldSubdivision(), c.authored) << "the game never corrects it";

        // Created after the load and anew for each row, so the lines can be compared as a whole.
        Engine::LogCapture log;
        // A copy, because the loaded configuration is const and OnValidate changes the record.
        BonusesConfig edited = config->BonusesConfig();
        edited.OnValidate();
        EXPECT_EQ(edited.GameFieldSubdivision(), c.validated);
        if (c.line != nullptr)
        {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string("warning: ") + c.line});
        }
        else
        {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(FeaturesConfig, PickUpsOfALevelKeepTheCycleOrderAndStartAfterTheirLevel)
{
    const auto config = LoadGameConfig(ShippedConfigFolder());
    // The order given here is the order expected back. PickUp_Mystery comes first but is in none
    // of the expected lists.
    const std::vector<std::string> pickUps{"PickUp_Mystery", "PickUp_Coins", "PickUp_GlovesTimed",
                                           "PickUp_RocketsTimed"};
    using List = std::vector<std::string>;
    // These levels follow the shipped FeaturesConfig.json, so changing the start levels there
    // means updating this table.
    const std::vector<std::pair<std::int32_t, List>> levels{
        {1, {}},
        {2, {"PickUp_Coins"}},
        {3, {"PickUp_Coins", "PickUp_GlovesTimed"}},
        {5, {"PickUp_Coins", "PickUp_GlovesTimed", "PickUp_RocketsTimed"}},
    };
    for (const auto& [level, expected] : levels)
    {
        EXPECT_EQ(config->FeaturesConfig().GeneratePickUpsList(level, pickUps), expected)
            << "level " << level;
    }
}

} // namespace
} // namespace Tarvik::Configuration
