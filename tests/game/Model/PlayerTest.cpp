/*
 * Checks how a player's profile travels between the settings store and a Player object. The tests
 * put JSON text, or nothing, under the profile key, load it, and compare the object, the text
 * stored back, the copy kept aside and the log. Player::Load takes the car configuration and falls
 * back to a new, saved profile, while Player::LoadStored gives a false result when the stored text
 * is unusable. A number out of range is mended alone, but unreadable text is set aside whole. The
 * store comes from the fixture's TestServices, which must exist before a profile is loaded.
 */
#include "game/Model/Player.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/LogLines.h"
#include "engine/storage/SettingsStore.h"
#include "game/Common/Prefs.h"
#include "game/Configuration/ConfigFolder.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/RemoteConfigurations/RemoteConfig.h"
#include "game/Support/TestServices.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tarvik::Model
{
namespace
{

using Common::Prefs;

class PlayerTest : public ::testing::Test
{
protected:
    PlayerTest() { Engine::InitLog(); }

    // Gives the key names in the order of the parsed text, which is what lets the first-launch
    // test compare the order of the record as well as its contents.
    std::vector<std::string> StoredKeys() const
    {
        std::vector<std::string> keys;
        const auto stored = Engine::ParseJsonText(store->GetString(Prefs::PLAYER_DATA_KEY), "stored");
        for (const auto& item : stored.items())
        {
            keys.push_back(item.key());
        }
        return keys;
    }

    Tarvik::Testing::TestServices services;
    Engine::SettingsStore* store = &services.Store();
    std::shared_ptr<const Configuration::GameConfig> config =
        Configuration::LoadGameConfig(Configuration::Testing::ShippedConfigFolder());
    // A reference into config, so config is declared above it and keeps the configuration alive
    // for as long as the fixture.
    const Configuration::CarsConfig& carsConfig = config->CarsConfig();
};

TEST_F(PlayerTest, FirstLaunchStoresEveryKeyInOrderWithTheDefaults)
{
    ASSERT_FALSE(store->HasKey(Prefs::PLAYER_DATA_KEY));
    const auto player = Player::Load(carsConfig);

    // Compared as a list, so a key that is moved, renamed or added fails the test as much as one
    // that is missing.
    const std::vector<std::string> expectedKeys{"MatchesCount",
                                                "GlovesCount",
                                                "RocketCount",
                                                "WinCount",
                                                "LooseCount",
                                                "CurrentLevel",
                                                "Skin",
                                                "Trail",
                                                "OpenSkins",
                                                "OpenTrails",
                                                "InterstitialsWatched",
                                                "BattleRewardedVideosWatched",
                                                "ShopRewardedVideosWatched",
                                                "ShopOpenCount",
                                                "IsRateUsCompleted",
                                                "DeclineRateUsCounter",
                                                "LastDeclineRateUsTime",
                                                "MuteSound",
                                                "Nick",
                                                "SecondsInGame",
                                                "EventWinsCount",
                                                "CarEventIsStarted",
                                                "CarEventIsFinished",
                                                "softMoney"};
    EXPECT_EQ(StoredKeys(), expectedKeys);
    const auto stored = Engine::ParseJsonText(store->GetString(Prefs::PLAYER_DATA_KEY), "stored");
    EXPECT_EQ(stored["CurrentLevel"], 1);
    EXPECT_EQ(stored["softMoney"], 100);
    EXPECT_EQ(stored["Skin"], carsConfig.DefaultPlayerSkin());
    EXPECT_EQ(stored["Trail"], carsConfig.DefaultTrail().Trail());
    EXPECT_EQ(stored["OpenSkins"], nlohmann::ordered_json::array({carsConfig.DefaultPlayerSkin()}));
    EXPECT_EQ(stored["OpenTrails"], nlohmann::ordered_json::array({carsConfig.DefaultTrail().Trail()}));
    EXPECT_EQ(player->Skin, carsConfig.DefaultPlayerSkin());
}

TEST_F(PlayerTest, AStoredProfileIsLoadedAndMissingKeysTakeTheConstructionValues)
{
    // "Extra" is not among the 24 keys of a full record, so the size checked after the save also
    // shows that an unknown key is not written back.
    store->SetString(Prefs::PLAYER_DATA_KEY,
                     R"({"MatchesCount":7,"Skin":"Red","OpenSkins":["Red","Blue"],"Extra":1})");
    const auto player = Player::Load(carsConfig);

    EXPECT_EQ(player->MatchesCount, 7);
    EXPECT_EQ(player->Skin, "Red");
    EXPECT_EQ(player->OpenSkins, (std::vector<std::string>{"Red", "Blue"}));
    EXPECT_EQ(player->CurrentLevel, 1);
    EXPECT_EQ(player->SoftMoney(), Player::DEFAULT_SOFT_MONEY);
    // The default trail from carsConfig goes into a new profile only; a stored one that lacks the
    // key keeps the empty value of a fresh Player.
    EXPECT_TRUE(player->Trail.empty());
    EXPECT_TRUE(player->OpenTrails.empty());
    EXPECT_FALSE(player->MuteSound);

    player->Save();
    EXPECT_EQ(StoredKeys().size(), 24u) << "a save writes the full record back";
}

TEST_F(PlayerTest, UnreadableTextIsKeptAsideAndANewProfileIsSaved)
{
    // Three ways to be unreadable: an object cut off before its closing brace, valid JSON that is
    // not an object, and an object with a text where a number belongs.
    for (const std::string broken : {"{\"MatchesCount\": 3", "[1, 2]", "{\"CurrentLevel\": \"two\"}"})
    {
        store->SetString(Prefs::PLAYER_DATA_KEY, broken);
        Engine::LogCapture log;
        const auto player = Player::Load(carsConfig);

        EXPECT_EQ(player->CurrentLevel, 1) << broken;
        EXPECT_EQ(store->GetString(Prefs::PLAYER_DATA_CORRUPT_KEY), broken);
        EXPECT_EQ(Engine::ParseJsonText(store->GetString(Prefs::PLAYER_DATA_KEY), "stored")["softMoney"],
                  100);
        bool logged = false;
        for (const std::string& line : log.Lines())
        {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            logged |= line.rfind("error: [Prefs] ", 0) == 0;
        }
        EXPECT_TRUE(logged) << broken;
    }
}

TEST_F(PlayerTest, AddCarSkinKeepsOneEntryPerSkin)
{
    Player player;
    player.AddCarSkin("Red");
    player.AddCarSkin("Blue");
    player.AddCarSkin("Red");
    EXPECT_EQ(player.OpenCarSkins(), (std::vector<std::string>{"Red", "Blue"}));
}

TEST_F(PlayerTest, SettingSoftMoneyRaisesTheEventEvenWhenUnchanged)
{
    Player player;
    std::vector<std::int32_t> raised;
    player.OnSoftMoneyChanged.Add([&raised](std::int32_t value) { raised.push_back(value); });
    player.SetSoftMoney(250);
    // The same amount again still notifies, so a listener cannot take a call as proof of a change.
    player.SetSoftMoney(250);
    EXPECT_EQ(raised, (std::vector<std::int32_t>{250, 250}));
    EXPECT_EQ(player.SoftMoney(), 250);
    EXPECT_FALSE(store->HasKey(Prefs::PLAYER_DATA_KEY)) << "the setter does not save";
}

TEST_F(PlayerTest, RemoteConfigIsCreatedWithGroupNoneOnFirstUse)
{
    EXPECT_EQ(RemoteConfigurations::RemoteConfig::Instance().GroupName, "none");
    // Has to come after the call to Instance, which is what writes the default record.
    EXPECT_EQ(store->GetString(Prefs::REMOTE_CONFIG_KEY), R"({"GroupName":"none"})");
}

struct StoredNumberCase
{
    std::string name;
    std::string stored;   ///< the JSON text under "PlayerData"
    std::int32_t coins;   ///< softMoney read
    std::int32_t level;   ///< CurrentLevel read
    std::int32_t matches; ///< MatchesCount read
    std::string warning;  ///< a piece of the warning logged; empty when none is
};

class StoredNumbersTest : public PlayerTest, public ::testing::WithParamInterface<StoredNumberCase>
{
};

TEST_P(StoredNumbersTest, AreHeldWithinTheirRangeWithAWarning)
{
    const StoredNumberCase& c = GetParam();
    Engine::Testing::LogLines log;
    store->SetString(Prefs::PLAYER_DATA_KEY, c.stored);
    const auto player = Player::LoadStored();
    ASSERT_TRUE(player) << "a number out of range keeps the profile, only the number is mended";
    EXPECT_EQ(player->SoftMoney(), c.coins);
    EXPECT_EQ(player->CurrentLevel, c.level);
    EXPECT_EQ(player->MatchesCount, c.matches);
    if (c.warning.empty())
    {
        // The whole log is searched for the word, so a warning about another number fails the case
        // too.
        EXPECT_EQ(log.Text().find("warning"), std::string::npos) << log.Text();
    }
    else
    {
        EXPECT_NE(log.Text().find("warning: [Player] The stored"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.warning), std::string::npos) << log.Text();
    }
    EXPECT_FALSE(store->HasKey(Prefs::PLAYER_DATA_CORRUPT_KEY));
}

// Coins are held from 0 to 2147483647 and the level from 1 to 999999; a value outside goes to the
// nearest bound, so -5 coins become 0 and level 0 becomes 1. 2147483648 is one past the largest
// 32-bit value. 99999999999999999999 does not fit 64 bits either and is held as a floating-point
// number, which is why the warning shows 1e+20. A fraction is cut off, 2.75 to 2, and warned
// about. Keys left out of the text keep 100 coins, level 1 and 0 matches.
INSTANTIATE_TEST_SUITE_P(
    Profile, StoredNumbersTest,
    ::testing::Values(
        StoredNumberCase{"in range", R"({"softMoney":250,"CurrentLevel":7,"MatchesCount":3})", 250, 7, 3, ""},
        StoredNumberCase{"largest values", R"({"softMoney":2147483647,"CurrentLevel":999999})", 2147483647,
                         999999, 0, ""},
        StoredNumberCase{
            "negative coins", R"({"softMoney":-5})", 0, 1, 0,
            "The stored \"softMoney\" is -5, expected a whole number from 0 to 2147483647; it is "
            "read as 0."},
        StoredNumberCase{"coins beyond 32 bits", R"({"softMoney":2147483648})", 2147483647, 1, 0,
                         "The stored \"softMoney\" is 2147483648"},
        StoredNumberCase{"coins beyond 64 bits", R"({"softMoney":99999999999999999999})", 2147483647, 1, 0,
                         "The stored \"softMoney\" is 1e+20"},
        StoredNumberCase{"level zero", R"({"CurrentLevel":0})", 100, 1, 0,
                         "The stored \"CurrentLevel\" is 0"},
        StoredNumberCase{"level beyond the last", R"({"CurrentLevel":2147483647})", 100, 999999, 0,
                         "expected a whole number from 1 to 999999; it is read as 999999."},
        StoredNumberCase{"negative count", R"({"MatchesCount":-2147483648})", 100, 1, 0,
                         "The stored \"MatchesCount\" is -2147483648"},
        StoredNumberCase{"decimal count", R"({"MatchesCount":2.75})", 100, 1, 2,
                         "The stored \"MatchesCount\" is 2.75"},
        StoredNumberCase{"huge decimal", R"({"softMoney":-1e300})", 0, 1, 0, "it is read as 0."}),
    TestSupport::CaseName{});

TEST_F(PlayerTest, AnEmptyProfileIsNotedAsideAndLogged)
{
    Engine::Testing::LogLines log;
    // The key is present with nothing under it, which differs from the missing key of a first
    // launch: it is logged as an error and noted aside.
    store->SetString(Prefs::PLAYER_DATA_KEY, "");
    EXPECT_FALSE(Player::LoadStored());
    EXPECT_TRUE(store->HasKey(Prefs::PLAYER_DATA_CORRUPT_KEY));
    EXPECT_NE(log.Text().find("error: [Prefs] The stored \"PlayerData\" is empty"), std::string::npos)
        << log.Text();
}

// No TestServices is built here, so there is no store behind Prefs. Turning this into a PlayerTest
// case would supply one, and the exception would not come.
TEST(PrefsWithoutStore, RefusesClearly)
{
    EXPECT_THROW(Player::LoadStored(), std::logic_error);
}

} // namespace
} // namespace Tarvik::Model
