/*
 * Drives the flow around the matches and checks the stored profile, the screens and places it
 * passes through, the level blocks, ads, rewards and the play timer. A test that needs a certain
 * history stores a profile first, then builds the flow with its configuration patches and moves it
 * on with calls to meta, played matches and elapsed seconds. Results are read both from the live
 * objects and from the stored profile; the second shows what was really saved. Tests with ads
 * create the ad network before Build and steer it by hand.
 */
#include "engine/core/Log.h"
#include "game/Configuration/GlovesConfig.h"
#include "game/Configuration/PickUpConfigs.h"
#include "game/Configuration/RewardBonusesConfig.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Flow/FlowFixture.h"
#include "game/GamePlay/PickUpCatalogue.h"

namespace Tarvik::Core
{
namespace
{

using AdsSystems::AdsStatus;
using AdsSystems::Advertisement;
using Model::GamePlace;
using Testing::FlowTest;

TEST_F(FlowTest, FirstLaunchSavesANewProfileWaitsForAdsThenShowsTheTutorialBeforeTheFirstMatch)
{
    Build();
    // Nothing has been played yet, so these values show that the launch itself writes the new
    // profile.
    const auto stored = Stored();
    EXPECT_EQ(stored["CurrentLevel"], 1);
    EXPECT_EQ(stored["softMoney"], 100);
    EXPECT_EQ(stored["Skin"], config->CarsConfig().DefaultPlayerSkin());
    EXPECT_TRUE(Showing<UI::LoadingScreen>()) << "no ad has loaded";
    // The extra 0.1 s passes the longest loading time, after which the menu opens although no ad
    // has arrived.
    Seconds(config->MaxLoadingTimeSec() + 0.1f);
    EXPECT_TRUE(Showing<UI::MenuScreen>());
    EXPECT_EQ(meta->GamePlace(), GamePlace::Menu);

    meta->StartGame();
    EXPECT_EQ(meta->GamePlace(), GamePlace::Pregame);
    EXPECT_TRUE(Showing<UI::TutorialScreen>());
    EXPECT_FALSE(meta->Game().IsPlaying());
    EXPECT_EQ(meta->Game().CarsManager().BotsCount(), 5) << "bots are placed before the tutorial";

    // The capture has to exist before the call that logs the level start.
    Engine::LogCapture log;
    meta->StartGameAfterTutorial();
    EXPECT_TRUE(Showing<UI::GameScreen>());
    EXPECT_TRUE(meta->Game().IsPlaying());
    EXPECT_EQ(meta->SessionMatchesCount(), 1);
    EXPECT_EQ(Stored()["MatchesCount"], 1);
    // Both counters already read 1 in this line, so they are raised before the event is logged.
    EXPECT_TRUE(log.Contains(
        R"([Analytics] level_start {"matches_count_session":1,"matches_count_total":1,"level":1})"));
}

TEST_F(FlowTest, ALostMatchStillAdvancesTheLevelAndPaysThePlace)
{
    StoreProfile({{"MatchesCount", 1}, {"CurrentLevel", 3}});
    Build();
    Engine::LogCapture log;
    PlayAndFall();

    const auto stored = Stored();
    EXPECT_EQ(stored["CurrentLevel"], 4);
    EXPECT_EQ(stored["LooseCount"], 1);
    EXPECT_EQ(stored["WinCount"], 0);
    // The profile above sets no softMoney; the 100 equals the balance a new profile starts with.
    EXPECT_EQ(stored["softMoney"], 100 + 15) << "place 6 pays the last prize";
    ASSERT_TRUE(meta->LastMatchResult().has_value());
    EXPECT_EQ(meta->LastMatchResult()->Place(), 6);
    EXPECT_EQ(meta->LastMatchResult()->Prize(), 15);
    // The event names level 3, the one just played, although the stored level has already moved on
    // to 4.
    EXPECT_TRUE(log.Contains(R"("place":6,"time":0,"level":3,"used_gloves":false})"));

    EXPECT_EQ(meta->GamePlace(), GamePlace::Pregame);
    // The fall alone does not change the place. The final screen opens once the game-over delay
    // has run out.
    Seconds(config->UIConfig().GameOverDelay() + 0.1f);
    EXPECT_EQ(meta->GamePlace(), GamePlace::FinalScreen) << "too few matches for an interstitial";
    EXPECT_TRUE(Showing<UI::FinalScreen>());

    BackToMenu();
    EXPECT_EQ(meta->GamePlace(), GamePlace::Menu);
    EXPECT_TRUE(Showing<UI::MenuScreen>());
    EXPECT_NE(meta->Game().CarsManager().PlayerCar(), nullptr) << "a fresh player car stands in the menu";
}

TEST_F(FlowTest, LevelButtonsStayAtLevelOneAndSave)
{
    Build();
    meta->LoadPreviousLevel();
    EXPECT_EQ(meta->Player().CurrentLevel, 1);
    EXPECT_EQ(Stored()["CurrentLevel"], 1);
    EXPECT_TRUE(Showing<UI::MenuScreen>());
    // From level 1 the three calls go to 2, to 3 and back to 2.
    meta->LoadNextLevel();
    meta->LoadNextLevel();
    meta->LoadPreviousLevel();
    EXPECT_EQ(Stored()["CurrentLevel"], 2);
}

TEST_F(FlowTest, LevelBlocksCycleThroughTheLevels)
{
    Build();
    const auto& levels = config->GameFieldConfig().Levels();
    ASSERT_EQ(levels.size(), 4u);
    struct Case
    {
        int level;
        std::size_t current, next;
    };
    // A block spans ten levels and the list wraps: levels 1 to 10 use block 0, 11 starts block 1,
    // 31 uses block 3 with block 0 next, and 41 is back at block 0.
    for (const Case c : {Case{1, 0, 1}, Case{10, 0, 1}, Case{11, 1, 2}, Case{31, 3, 0}, Case{41, 0, 1}})
    {
        meta->Player().CurrentLevel = c.level;
        EXPECT_EQ(meta->CurrentLevelBlock().Environment, levels[c.current].Environment) << c.level;
        EXPECT_EQ(meta->NextLevelBlock().Environment, levels[c.next].Environment) << c.level;
    }
}

TEST_F(FlowTest, WithOneLevelBlockEveryLevelUsesIt)
{
    // The patch leaves a single block in the list, so the current and the next block must be the
    // same one, also at the step from level 10 to 11.
    Build({{"GameFieldConfig",
            {{"levels", nlohmann::json::array(
                            {{{"environment", "Environment_Canyon"}, {"levelIcon", "Icon_Canyon"}}})}}}});
    for (const int level : {1, 10, 11, 25})
    {
        meta->Player().CurrentLevel = level;
        EXPECT_EQ(meta->CurrentLevelBlock().Environment, "Environment_Canyon");
        EXPECT_EQ(meta->NextLevelBlock().Environment, "Environment_Canyon");
    }
}

TEST_F(FlowTest, AfterTheThirdMatchOnlyTheInterstitialAfterTheFourthAlsoTheBanner)
{
    Tarvik::Testing::TestAdNetwork ads{scene};
    StoreProfile({{"MatchesCount", 2}});
    // A cooldown of zero lets the second interstitial follow the first at once. The rating prompt
    // is put off to match 100 because a pending prompt would hold the interstitial back.
    Build({{"AdConfig", {{"canShowAdAfterGames", 3}, {"globalInterstitialShowCooldown", 0.0}}},
           {"UIConfig", {{"matchesToFirstShowRateUs", 100}}}});
    EXPECT_TRUE(attribution->ActiveSelf()) << "the ad network initialised";
    EXPECT_FALSE(Advertisement::CanShowBanner());

    PlayAndFall(); // the third match
    // With the limit at 3 the interstitial is allowed once three matches are counted, the banner
    // only from the fourth.
    EXPECT_FALSE(Advertisement::CanShowBanner());
    EXPECT_EQ(ads.network.VisibleBanner(), nullptr) << "no banner before it is allowed";
    Seconds(config->UIConfig().GameOverDelay() + 0.1f);
    EXPECT_EQ(ads.network.Counters().shown, 1);
    EXPECT_EQ(meta->GamePlace(), GamePlace::Pregame) << "waiting for the interstitial";
    // Time alone does not end the ad; the flow moves on when the network reports it closed.
    Seconds(1.1f);
    EXPECT_EQ(meta->GamePlace(), GamePlace::Pregame) << "still on screen";
    ads.network.Close();
    EXPECT_EQ(meta->GamePlace(), GamePlace::FinalScreen);
    EXPECT_EQ(meta->Player().InterstitialsWatched, 1);

    BackToMenu();
    PlayAndFall(); // the fourth match
    EXPECT_TRUE(Advertisement::CanShowBanner());
    EXPECT_NE(ads.network.VisibleBanner(), nullptr);
    Seconds(config->UIConfig().GameOverDelay() + 0.1f);
    EXPECT_EQ(ads.network.Counters().shown, 2);
}

TEST_F(FlowTest, AClickedThenWatchedInterstitialOpensTheFinalScreenOnce)
{
    Tarvik::Testing::TestAdNetwork ads{scene};
    StoreProfile({{"MatchesCount", 5}});
    Build({{"AdConfig", {{"canShowAdAfterGames", 3}}}, {"UIConfig", {{"matchesToFirstShowRateUs", 100}}}});
    PlayAndFall();
    Seconds(config->UIConfig().GameOverDelay() + 0.1f);
    ASSERT_EQ(ads.network.Counters().shown, 1);

    // The statuses are raised by hand so that the click arrives on its own. A click leaves the ad
    // open, so the flow must go on waiting for the status that ends it.
    Advertisement::OnInterstitial.Raise(AdsStatus::Clicked);
    EXPECT_EQ(meta->GamePlace(), GamePlace::Pregame);
    Advertisement::OnInterstitial.Raise(AdsStatus::Watched);
    EXPECT_EQ(meta->GamePlace(), GamePlace::FinalScreen);
    EXPECT_TRUE(Showing<UI::FinalScreen>());

    // Going to the menu first makes a late status visible: if the flow still listened, the final
    // screen would replace the menu.
    UI::Common::ScreenController::Instance()->ShowScreen<UI::MenuScreen>();
    Advertisement::OnInterstitial.Raise(AdsStatus::Canceled);
    EXPECT_TRUE(Showing<UI::MenuScreen>()) << "later statuses no longer reach the flow";
}

TEST_F(FlowTest, APendingRatingPromptHoldsTheInterstitialBack)
{
    Tarvik::Testing::TestAdNetwork ads{scene};
    // Three stored matches and the one played make 4, which meets the prompt's limit of 4 and is
    // also past the ad limit of 3. Without the prompt an interstitial would be due.
    StoreProfile({{"MatchesCount", 3}});
    Build({{"AdConfig", {{"canShowAdAfterGames", 3}}}, {"UIConfig", {{"matchesToFirstShowRateUs", 4}}}});
    PlayAndFall();
    Seconds(config->UIConfig().GameOverDelay() + 0.1f);
    EXPECT_EQ(ads.network.Counters().shown, 0);
    EXPECT_EQ(meta->GamePlace(), GamePlace::FinalScreen);
}

TEST_F(FlowTest, TargetSpawnFieldShareEasesInOverTheFirstMatches)
{
    Build({{"BotsConfig",
            {{"easierBotsTargetSpawnFieldPercent", 0.5},
             {"targetSpawnFieldPercent", 0.8},
             {"levelsWithEasierBots", 5}}}});
    // With no easier levels there is nothing to ease over, so even match 0 must get the full
    // share.
    const auto none = Testing::LoadMatchConfig({{"BotsConfig", {{"levelsWithEasierBots", 0}}}});
    struct Case
    {
        const Configuration::GameConfig* config;
        int matches;
        float share;
    };
    // The share grows evenly over the five matches: after 2 it is 0.5 + (0.8 - 0.5) * 2 / 5 =
    // 0.62. From match 5 on it stays at 0.8.
    for (const Case c :
         {Case{config.get(), 0, 0.5f}, Case{config.get(), 2, 0.62f}, Case{config.get(), 5, 0.8f},
          Case{config.get(), 9, 0.8f}, Case{none.get(), 0, none->BotsConfig().TargetSpawnFieldPercent()}})
    {
        EXPECT_NEAR(meta->GetTargetSpawnFieldPercent(*c.config, c.matches), c.share, 1e-5f) << c.matches;
    }
}

TEST_F(FlowTest, RewardedBoostersAreGivenCountedAndSaved)
{
    Testing::ShippedPickUps pickUps;
    StoreProfile({{"MatchesCount", 1}});
    Build();
    const Configuration::RewardPickUpData& reward = config->RewardBonusesConfig().RewardPickUpsData().front();
    int given = 0;
    meta->Game().Events().PlayerGotSomeBooster.Add([&given] { ++given; });

    // The reward refers to its pickup by name. The test registers that name three times with
    // different types, and the latest registration decides what the reward gives.
    Bonuses::PickUpCatalogue::Register(Bonuses::PickUpInfo{
        reward.PickUp(), PickUpType::Gloves, Bonuses::BoosterType::Unlimited, 0, pickUps.Gloves()});
    meta->GivePlayerSomeBooster(reward, GamePlace::Menu);
    EXPECT_TRUE(meta->Game().CarsManager().PlayerCar()->BoostersHandler().HasGloves());
    EXPECT_EQ(Stored()["GlovesCount"], 1);
    EXPECT_EQ(given, 1);

    Bonuses::PickUpCatalogue::Register(
        Bonuses::PickUpInfo{reward.PickUp(), PickUpType::Coins, Bonuses::BoosterType::Limited, 5, nullptr});
    meta->GivePlayerSomeBooster(reward, GamePlace::Menu);
    EXPECT_EQ(given, 1) << "coins give nothing";

    // The cast makes a type value that the reward code does not support, to reach its refusal.
    Bonuses::PickUpCatalogue::Register(Bonuses::PickUpInfo{reward.PickUp(), static_cast<PickUpType>(7),
                                                           Bonuses::BoosterType::Limited, 0, nullptr});
    // Caught by hand rather than with EXPECT_THROW so that the message can be compared too. If
    // nothing is thrown, FAIL ends the test here.
    try
    {
        meta->GivePlayerSomeBooster(reward, GamePlace::Menu);
        FAIL() << "an unknown pickup type is refused";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "The pick up type 7 is not supported");
    }
}

TEST_F(FlowTest, PlayTimeIsCountedAndSavedEveryPeriod)
{
    Build({{"GameConfig", {{"updateInGameTimerPeriod", 1}}}});
    // With a period of 1 s, 0.9 s saves nothing yet; the next 0.2 s crosses the first period and
    // saves one second.
    Seconds(0.9f);
    EXPECT_EQ(Stored()["SecondsInGame"], 0);
    Seconds(0.2f);
    EXPECT_EQ(Stored()["SecondsInGame"], 1);
    // The call returns the new balance, 100 + 25, while the store keeps the old one until
    // something else saves the profile.
    EXPECT_EQ(meta->AddSoftMoney(25), 125);
    EXPECT_EQ(Stored()["softMoney"], 100) << "added coins are not saved by themselves";
}

} // namespace
} // namespace Tarvik::Core
