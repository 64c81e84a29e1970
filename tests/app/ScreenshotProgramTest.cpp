// The program run as a player's shell would run it, drawing offscreen: --screenshot writes the picture
// and exits 0; a picture that cannot be written or a screenshot without a window is a clear error.
#include "Picture.h"
#include "ProgramRun.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Testing
{
namespace
{

TEST(ScreenshotProgram, WritesThePictureOfTheLastFrameAndExitsZero)
{
    Engine::Testing::TempFolder folder;
    const auto picture = folder / "shot.png";
    const ProgramRun run = RunGame({"--screenshot", picture.string(), "--frames", "3", "--seed", "1",
                                    "--data-dir", (folder / "profile").string()},
                                   folder / "out.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::Image image = ReadPng(picture);
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // The loading screen: its title in its own yellow on a dark background, not an empty frame.
    EXPECT_GT(Share(image, {}, [](Pixel p) { return p.r + p.g + p.b < 200; }), 0.5);
    EXPECT_GT(Share(image, {}, [](Pixel p) { return p.r > 200 && p.g > 170 && p.b < 120; }), 0.005);
}

TEST(ScreenshotProgram, OncePlayersHavePlayedEnoughMatchesTheMenuShowsTheBannerAtTheBottom)
{
    Engine::Testing::TempFolder folder;
    const std::string profile = (folder / "profile").string();
    // Five headless matches, through the interstitial after the third, make a player the banner is for;
    // the rating prompt of the menu after the fourth was answered on the way.
    const ProgramRun played = RunGame({"--headless", "--matches", "5", "--seed", "4", "--data-dir", profile},
                                      folder / "played.txt");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const auto picture = folder / "menu.png";
    const ProgramRun run =
        RunGame({"--screenshot", picture.string(), "--frames", "120", "--seed", "1", "--data-dir", profile},
                folder / "out.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::Image image = ReadPng(picture);
    // The strip: a house ad's dark card across the bottom centre, with the ground's green at its sides.
    const auto dark = [](Pixel p) { return p.r < 90 && p.g < 90 && p.b < 110; };
    EXPECT_GT(Share(image, {0.3f, 0.945f, 0.7f, 0.99f}, dark), 0.6);
    EXPECT_LT(Share(image, {0.0f, 0.945f, 0.02f, 0.99f}, dark), 0.5);
    EXPECT_LT(Share(image, {0.1f, 0.8f, 0.9f, 0.88f}, dark), 0.3) << "the play button stays clear of it";
}

TEST(ScreenshotProgram, BadRequestsFailWithAMessage)
{
    Engine::Testing::TempFolder folder;
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--screenshot", (folder / "missing-folder" / "shot.png").string()}, 1, "missing-folder"},
        {{"--screenshot", (folder / "shot.png").string(), "--headless"}, 2, "excludes"},
        {{"--demo", "--headless"}, 2, "excludes"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", (folder / "profile").string()});
        const ProgramRun run = RunGame(args, folder / "out.txt");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}

} // namespace
} // namespace App::Testing
