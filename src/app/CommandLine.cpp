#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace App
{

ParseResult ParseCommandLine(int argc, char** argv)
{
    CLI::App cli{"Sinkhole Derby: an arcade car game on a field of sinking hexagon tiles.", "sinkhole-derby"};
    cli.set_version_flag("--version", std::string("sinkhole-derby ") + SD_VERSION);
    Options options;
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    std::string dataDir;
    cli.add_flag("--headless", options.headless, "Run without a window or sound, on the fixed clock");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the run's random source (default: from the clock)");
    auto* framesOption =
        cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* dataOption = cli.add_option("--data-dir", dataDir, "Folder of the saved profile and settings");
    int matches = 0;
    int level = 0;
    std::string report;
    auto* matchesOption = cli.add_option("--matches", matches, "Headless: play N matches, then stop")
                              ->check(CLI::PositiveNumber);
    auto* levelOption =
        cli.add_option("--level", level, "Headless: start at level L")->check(CLI::PositiveNumber);
    auto* reportOption =
        cli.add_option("--report", report, "Headless: write one JSON line per match to FILE");
    cli.add_flag("--verbose", options.verbose, "Write debug lines to the log");
    std::string screenshot;
    auto* screenshotOption =
        cli.add_option("--screenshot", screenshot,
                       "Window: after the frames of --frames (default 1), write the picture to FILE");
    cli.add_flag("--demo", options.demo, "Window: the autopilot plays the game on screen");
    cli.add_flag("--cheats", options.cheats, "Window: keys M (coins), N (next skin) and W (win) work");
    cli.add_flag("--tour", options.tour,
                 "Headless or demo: between matches also open the settings, switch the sound off and on");
    cli.add_flag(
        "--analytics-summary", options.analyticsSummary,
        "Print the analytics recorded in the data folder (counts, level funnel, last errors) and exit");
    screenshotOption->excludes("--headless");
    cli.get_option("--headless")->excludes("--demo")->excludes("--cheats");

    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return {std::nullopt, cli.exit(e)};
    }
    catch (const CLI::CallForVersion& e)
    {
        return {std::nullopt, cli.exit(e)};
    }
    catch (const CLI::ParseError& e)
    {
        std::cerr << "sinkhole-derby: " << e.what() << "\n"
                  << "usage: sinkhole-derby [--help] [--version] [--headless] [--seed N] [--frames N] "
                     "[--data-dir DIR] [--matches N] [--level L] [--report FILE] [--verbose]\n"
                     "                      [--screenshot FILE] [--demo] [--cheats] [--tour]\n"
                     "                      [--analytics-summary]\n";
        return {std::nullopt, 2};
    }
    if (*seedOption)
    {
        options.seed = seed;
    }
    if (*framesOption)
    {
        options.frames = frames;
    }
    if (*dataOption)
    {
        options.dataDir = dataDir;
    }
    if (*matchesOption)
    {
        options.matches = matches;
    }
    if (*levelOption)
    {
        options.level = level;
    }
    if (*reportOption)
    {
        options.report = report;
    }
    if (*screenshotOption)
    {
        if (screenshot.empty())
        {
            std::cerr << "sinkhole-derby: --screenshot needs a file name\n";
            return {std::nullopt, 2};
        }
        options.screenshot = screenshot;
        options.fixedClock = true;
    }
    return {options, 0};
}

} // namespace App
