// What a player sees when the probe target cannot be reached and the autopilot taps Play: the menu under
// the no-internet popup, with its warning picture (or, during a retry, its loading picture) and the green
// retry button, in an offscreen picture of the real program. The picture is kept beside the test
// (no-internet-popup.png) to be looked at.

#include "Picture.h"
#include "ProgramRun.h"

#include "engine/storage/TempFolder.h"
#include "support/LoopbackService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace App::Testing
{
namespace
{

TEST(NoInternetPicture, PlayWithTheProbeTargetDownShowsThePopupOverTheMenu)
{
    Engine::Testing::TempFolder folder;
    const auto dataDir = folder / "data";
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "ServiceAddresses.json") << nlohmann::json{
        {"collectorAddress", ""},
        {"remoteConfigAddress", ""},
        {"echoServers", {TestSupport::RefusedUrl("/")}}}.dump();
    const auto shot = std::filesystem::current_path() / "no-internet-popup.png";
    const ProgramRun run =
        RunGame({"--demo", "--screenshot", shot.string(), "--frames", "900", "--data-dir", dataDir.string()},
                folder / "run.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Engine::Image picture = ReadPng(shot);

    const Engine::Color warning{0xE8 / 255.0f, 0x50 / 255.0f, 0x5B / 255.0f};
    const Engine::Color loading{0x3A / 255.0f, 0x8E / 255.0f, 0xE6 / 255.0f};
    const Engine::Color retry{0x3C / 255.0f, 0xC8 / 255.0f, 0x5A / 255.0f};
    const Engine::Color panel{0x2B / 255.0f, 0x33 / 255.0f, 0x50 / 255.0f};
    const auto warningOrLoading = [near = Near(warning), busy = Near(loading)](Pixel p)
    { return near(p) || busy(p); };
    EXPECT_GT(Share(picture, {0.44f, 0.40f, 0.56f, 0.46f}, warningOrLoading), 0.8)
        << "the round picture in the middle of the dialog";
    EXPECT_GT(Share(picture, {0.31f, 0.665f, 0.39f, 0.715f}, Near(retry)), 0.8) << "the retry button";
    EXPECT_GT(Share(picture, {0.13f, 0.50f, 0.25f, 0.55f}, Near(panel)), 0.8) << "the dialog's panel";
}

} // namespace
} // namespace App::Testing
