// A spot's reload timer.

#include "game/GamePlay/PickUpTimer.h"

#include <gtest/gtest.h>

namespace Tarvik::Core::Testing
{
namespace
{

TEST(PickUpTimerTest, AStartedTimerReloadsOnceAfterItsTimeAndRewinds)
{
    PickUpTimer timer(1.0f, 3);
    int reloads = 0;
    timer.ReloadFinished.Add(
        [&reloads](PickUpTimer& finished)
        {
            EXPECT_EQ(finished.Index(), 3);
            ++reloads;
        });

    timer.Update(5.0f);
    EXPECT_EQ(reloads, 0) << "a timer starts stopped";

    timer.Start();
    timer.Update(0.6f);
    EXPECT_TRUE(timer.IsEnabled());
    EXPECT_FLOAT_EQ(timer.Timer(), 0.6f);
    // 0.6 and 0.4 add up to the full 1 s, so reaching the time is enough; it need not be passed.
    timer.Update(0.4f);
    EXPECT_EQ(reloads, 1) << "at exactly the reload time";
    EXPECT_FALSE(timer.IsEnabled());
    EXPECT_FLOAT_EQ(timer.Timer(), 0.0f);

    timer.Update(5.0f);
    EXPECT_EQ(reloads, 1);

    timer.Start();
    timer.Update(0.5f);
    // Drops the 0.5 s already counted: the 0.9 s that follow stay below 1 s on their own, while
    // 0.5 + 0.9 = 1.4 s would have reloaded.
    timer.Start();
    timer.Update(0.9f);
    EXPECT_EQ(reloads, 1) << "starting again counts from zero";
}

} // namespace
} // namespace Tarvik::Core::Testing
