#include "game/Core/PopUpsManager.h"
#include "game/Configuration/ConfigFolder.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Model/TimeStamp.h"
#include "game/Support/TestMeta.h"

#include <gtest/gtest.h>

namespace Tarvik::Core
{
namespace
{

TEST(PopUpsManager, RatingPromptRule)
{
    const auto config = Configuration::LoadGameConfig(Configuration::Testing::ShippedConfigFolder());
    ASSERT_EQ(config->UIConfig().MatchesToFirstShowRateUs(), 4);
    struct Case
    {
        const char* what;
        std::int32_t matches, declines;
        float hoursAgo;
        std::int32_t sessionMatches;
        bool completed, expected;
    };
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
        meta.player.LastDeclineRateUsTime =
            Model::TimeStamp::ToText(Model::TimeStamp::Now() - static_cast<std::int64_t>(c.hoursAgo * 3600));
        meta.sessionMatches = c.sessionMatches;
        const PopUpsManager popUps(meta.player, *config, meta);
        EXPECT_EQ(popUps.IsNeedToShowRateUs(), c.expected) << c.what;
    }
}

TEST(PopUpsManager, AfterTheFirstMatchTheActionRunsAtOnce)
{
    const auto config = Configuration::LoadGameConfig(Configuration::Testing::ShippedConfigFolder());
    Testing::TestMeta meta;
    meta.player.MatchesCount = 1;
    PopUpsManager popUps(meta.player, *config, meta);
    int started = 0;
    popUps.Start(Model::GamePlace::Menu, [&started] { ++started; });
    EXPECT_EQ(started, 1);
}

} // namespace
} // namespace Tarvik::Core
