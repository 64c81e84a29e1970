// The program run as a player's shell would run it, drawing offscreen: --screenshot writes the picture
// and exits 0; a picture that cannot be written or a screenshot without a window is a clear error.
#include "Picture.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <string>
#include <vector>

extern char** environ;

namespace App::Testing
{
namespace
{

struct ProgramRun
{
    int exitCode = -1;
    std::string output; ///< stdout and stderr together
};

ProgramRun RunGame(std::vector<std::string> args, const std::filesystem::path& outputFile)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // In the sanitizer build the program would end by reporting the software GL driver's start-up state,
    // which the driver never frees, as a leak; the game's own memory is checked by the in-process tests.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    args.insert(args.begin(), SD_GAME_EXE);
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, SD_GAME_EXE, &files, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.output = Engine::Testing::ReadBytes(outputFile);
    return run;
}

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
    // Four headless matches, through the interstitial after the third, make a player the banner is for.
    const ProgramRun played = RunGame({"--headless", "--matches", "4", "--seed", "4", "--data-dir", profile},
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
