/*
 * Checks when the rate-us prompt is due and whether a match has to wait for the tutorial. Both
 * tests load the shipped configuration, so the thresholds come from real data, and both run a
 * table of cases with a fresh TestMeta and PopUpsManager per row, so no state leaks between rows.
 * The prompt test only asks a question of the manager and gives it no screens. The tutorial test
 * drives Start and compares how often the fake screens were asked for a tutorial with how often
 * the start callback ran.
 */
#include "game/Core/PopUpsManager.h"
#include "game/Configuration/ConfigFolder.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Core/IScreens.h"
#include "game/Model/TimeStamp.h"
#include "game/Support/TestMeta.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>

namespace Tarvik::Core
{
namespace
{

TEST(PopUpsManager, RatingPromptRule)
{
    const auto config = Configuration::LoadGameConfig(Configuration::Testing::ShippedConfigFolder());
    // The table below is written for a threshold of exactly 4, so a changed shipped value stops
    // the test here instead of failing row by row.
    ASSERT_EQ(config->UIConfig().MatchesToFirstShowRateUs(), 4);
    struct Case
    {
        const char* what;
        std::int32_t matches, declines;
        float hoursAgo;
        std::int32_t sessionMatches;
        bool completed, expected;
    };
    // Rows with no decline have to hit the threshold exactly: 4 passes and 5 does not. After a
    // decline the match count is 9 in each row, and the outcome turns on the hours since, the
    // matches of this run and the number of declines.
    for (const Case c : {Case{"first time at exactly 4 matches", 4, 0, 0, 0, false, true},
                         Case{"not at 5 without a decline", 5, 0, 0, 0, false, false},
                         Case{"never once rated", 4, 0, 0, 0, true, false},
                         Case{"30 hours after a decline, 2 matches this run", 9, 1, 30, 2, false, true},
                         Case{"23 hours after a decline", 9, 1, 23, 2, false, false},
                         Case{"3 days after a decline", 9, 1, 72, 2, false, true},
                         Case{"too few matches this run", 9, 1, 30, 1, false, false},
                         Case{"never after the third decline", 9, 3, 100, 5, false, false}})
    {
        Testing::TestMeta meta;
        meta.player.MatchesCount = c.matches;
        meta.player.DeclineRateUsCounter = c.declines;
        meta.player.IsRateUsCompleted = c.completed;
        // The decline time is stored as text, counted back from now in whole seconds: 30 hours
        // gives 108000. Rows without a decline get the current time, and the first still expects
        // the prompt, so that time must not count while the decline counter is zero.
        meta.player.LastDeclineRateUsTime =
            Model::TimeStamp::ToText(Model::TimeStamp::Now() - static_cast<std::int64_t>(c.hoursAgo * 3600));
        meta.sessionMatches = c.sessionMatches;
        const PopUpsManager popUps(meta.player, *config, meta, nullptr);
        EXPECT_EQ(popUps.IsNeedToShowRateUs(), c.expected) << c.what;
    }
}

/// Screens that only count the tutorials they were asked for; `present` false stands for a scene
/// without a screen controller.
class TutorialCounter : public IScreens
{
public:
    bool present = true;
    int tutorials = 0;

    bool ShowLoadingScreen(std::function<void()>, float) override { return present; }
    bool ShowMenuScreen(IMeta&, const Configuration::GameConfig&, MoveAroundCamera*,
                        const Configuration::LevelInfo&, const Configuration::LevelInfo&,
                        Model::Player&) override
    {
        return present;
    }
    bool ShowGameScreen(IMeta&, const Configuration::GameConfig&, IGame&) override { return present; }
    bool ShowFinalScreen(IMeta&, IGame&, const Configuration::AdsConfig&, const Configuration::UIConfig&,
                         std::int32_t, const std::vector<Model::RacerInfo>&) override
    {
        return present;
    }
    bool ShowTutorialScreen(const Configuration::UIConfig&, IMeta&) override
    {
        // A request made while no controller is present is refused and not counted, which is why
        // the third row below expects 0 tutorials.
        tutorials += present ? 1 : 0;
        return present;
    }
};

TEST(PopUpsManager, OnlyTheVeryFirstMatchWaitsForTheTutorialWhenThereAreScreens)
{
    // The walk over the reward boosters looks the pickups up in the run's catalogue.
    const Tarvik::Testing::TestServices services;
    const auto config = Configuration::LoadGameConfig(Configuration::Testing::ShippedConfigFolder());
    struct Case
    {
        const char* what;
        std::int32_t matches;
        bool screens, present;
        int tutorials, started;
    };
    // Each row ends in either one tutorial or one start, never both. In the first row started
    // stays 0 because the fake accepts the tutorial and never finishes it.
    for (const Case c : {Case{"first match: the tutorial starts it", 0, true, true, 1, 0},
                         Case{"later match: at once", 1, true, true, 0, 1},
                         Case{"first match, no screen controller: at once", 0, true, false, 0, 1},
                         Case{"first match, no screens given: at once", 0, false, false, 0, 1}})
    {
        Testing::TestMeta meta;
        meta.player.MatchesCount = c.matches;
        TutorialCounter screens;
        screens.present = c.present;
        PopUpsManager popUps(meta.player, *config, meta, c.screens ? &screens : nullptr);
        int started = 0;
        // The counts are read straight after Start with no frame run in between, so an immediate
        // start has to call back before Start returns.
        popUps.Start(Model::GamePlace::Menu, [&started] { ++started; });
        EXPECT_EQ(screens.tutorials, c.tutorials) << c.what;
        EXPECT_EQ(started, c.started) << c.what;
    }
}

} // namespace
} // namespace Tarvik::Core
