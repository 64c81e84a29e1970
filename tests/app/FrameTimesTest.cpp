// The match frame-time figure: the median of the newest frames, in milliseconds.

#include <gtest/gtest.h>

#include "app/FrameTimes.h"

using App::FrameTimes;

TEST(FrameTimesTest, MedianOfTheKeptFramesInMilliseconds)
{
    FrameTimes times;
    EXPECT_EQ(times.MedianMs(), 0.0);
    for (const double seconds : {0.020, 0.010, 0.500, 0.016, 0.018})
    {
        times.Add(seconds);
    }
    EXPECT_EQ(times.Count(), 5u);
    EXPECT_NEAR(times.MedianMs(), 18.0, 1e-9); // one slow frame does not move it
}

TEST(FrameTimesTest, KeepsOnlyTheNewestFrames)
{
    FrameTimes times;
    for (std::size_t i = 0; i < FrameTimes::KEPT; ++i)
    {
        times.Add(0.050);
    }
    for (std::size_t i = 0; i < FrameTimes::KEPT; ++i)
    {
        times.Add(0.010);
    }
    EXPECT_EQ(times.Count(), FrameTimes::KEPT);
    EXPECT_NEAR(times.MedianMs(), 10.0, 1e-9);
}
