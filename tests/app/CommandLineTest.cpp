#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App
{
namespace
{

ParseResult Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "sinkhole-derby");
    std::vector<char*> argv;
    for (auto& a : args)
    {
        argv.push_back(a.data());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, OptionsAreReadAndBadOnesExitWithTwo)
{
    const ParseResult ok = Parse({"--headless", "--seed", "42", "--frames", "10", "--matches", "3", "--level",
                                  "7", "--report", "r.jsonl", "--data-dir", "/tmp/x", "--tour"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->seed, 42u);
    EXPECT_EQ(ok.options->frames, 10);
    EXPECT_EQ(ok.options->matches, 3);
    EXPECT_EQ(ok.options->level, 7);
    EXPECT_EQ(ok.options->report, "r.jsonl");
    EXPECT_EQ(ok.options->dataDir, "/tmp/x");
    EXPECT_TRUE(ok.options->tour);

    const ParseResult window = Parse({"--screenshot", "shot.png", "--frames", "5", "--demo", "--cheats"});
    ASSERT_TRUE(window.options);
    EXPECT_FALSE(window.options->headless);
    EXPECT_EQ(window.options->screenshot, "shot.png");
    EXPECT_TRUE(window.options->fixedClock) << "a screenshot is of the same frame on every machine";
    EXPECT_TRUE(window.options->demo);
    EXPECT_TRUE(window.options->cheats);
    EXPECT_FALSE(window.options->tour);
    EXPECT_FALSE(Parse({"--demo"}).options->fixedClock);
    EXPECT_EQ(Parse({"--headless"}).options->autopilot, AutopilotSkill::Expert);
    EXPECT_EQ(Parse({"--headless", "--autopilot", "novice"}).options->autopilot, AutopilotSkill::Novice);
    EXPECT_EQ(Parse({"--headless", "--autopilot", "none"}).options->autopilot, AutopilotSkill::None);

    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
    };
    for (const Case& c : {Case{{"--bogus"}, 2}, Case{{"--frames", "0"}, 2}, Case{{"--seed", "x"}, 2},
                          Case{{"--screenshot", ""}, 2}, Case{{"--cheats", "--headless"}, 2},
                          Case{{"--autopilot", "pro"}, 2}, Case{{"--help"}, 0}, Case{{"--version"}, 0}})
    {
        const ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    }
}

TEST(CommandLine, TheWindowSizeIsReadWithinItsLimits)
{
    struct Case
    {
        const char* name;
        std::string value;
        bool accepted;
        int width;
        int height;
    };
    for (const Case& c : {
             Case{"portrait by default", "", true, 540, 960},
             Case{"landscape", "960x540", true, 960, 540},
             Case{"smallest", "240x240", true, 240, 240},
             Case{"largest", "8192x8192", true, 8192, 8192},
             Case{"too narrow", "239x960", false, 0, 0},
             Case{"too tall", "540x8193", false, 0, 0},
             Case{"no height", "960x", false, 0, 0},
             Case{"no separator", "960", false, 0, 0},
             Case{"negative", "-960x540", false, 0, 0},
             Case{"words", "widexhigh", false, 0, 0},
         })
    {
        const ParseResult r = c.value.empty() ? Parse({}) : Parse({"--window", c.value});
        ASSERT_EQ(r.options.has_value(), c.accepted) << c.name;
        if (c.accepted)
        {
            EXPECT_EQ(r.options->windowWidth, c.width) << c.name;
            EXPECT_EQ(r.options->windowHeight, c.height) << c.name;
        }
        else
        {
            EXPECT_EQ(r.exitCode, 2) << c.name;
        }
    }
    EXPECT_FALSE(Parse({"--headless", "--window", "960x540"}).options) << "the headless game has no window";
}

} // namespace
} // namespace App
