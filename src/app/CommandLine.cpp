/*
 * Parses argv into Options with CLI11 in two passes. Numbers, sizes and paths are first bound to
 * strings, and validators check the numbers and the window size during the parse. Afterwards the
 * options that were given are converted with the same readers the validators used, so those
 * conversions need no error path of their own. Bad input ends in a message on stderr and status 2,
 * while help and version requests end with the library's own status. Nothing is acted on here: the
 * caller gets either filled options or an exit code.
 */
#include "app/CommandLine.h"

#include "game/Model/Player.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>
#include <tuple>
#include <utility>

namespace App
{

namespace
{

/// Most frames a run may be asked for: about six months of play at 60 frames a second.
constexpr std::uint64_t MAX_FRAMES = 1'000'000'000;
/// Most matches one run may be asked for.
constexpr std::uint64_t MAX_MATCHES = 1'000'000;
/// Longest piece of a bad value echoed back in an error line, characters.
constexpr std::size_t MAX_ECHO = 24;

/// text as a whole number written in plain decimal digits, when it is one within the 64-bit range.
std::optional<std::uint64_t> ReadWhole(const std::string& text)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" reads as 12 with stop short
    // of end and is refused here. A sign or a leading space is refused as well, and a value above
    // 2^64 - 1 sets the error.
    if (text.empty() || error != std::errc() || stop != end)
    {
        return std::nullopt;
    }
    return value;
}

/// Refuses anything but a whole number from low to high, saying so in one short line.
CLI::Validator WholeNumber(std::uint64_t low, std::uint64_t high)
{
    // The limits are captured by value because the validator is used after this function has
    // returned.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string
        {
            const auto value = ReadWhole(text);
            if (value && *value >= low && *value <= high)
            {
                // CLI11 takes an empty string as acceptance and any other string as the error
                // message.
                return "";
            }
            const std::string echo = text.size() > MAX_ECHO ? text.substr(0, MAX_ECHO) + "..." : text;
            return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                   ", got '" + echo + "'";
        },
        "N");
}

/// Smallest and largest side of the window a run may ask for, window units.
constexpr std::uint64_t MIN_WINDOW_SIDE = 240;
constexpr std::uint64_t MAX_WINDOW_SIDE = 8192;

/// text as "WIDTHxHEIGHT", both sides whole numbers within the window's limits.
std::optional<std::pair<int, int>> ReadWindowSize(const std::string& text)
{
    // Splits at the first 'x': "960x540" gives 960 and 540, while "960x540x2" leaves "540x2" for
    // the height, which ReadWhole refuses. A capital X is not a separator.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
    {
        return std::nullopt;
    }
    const auto width = ReadWhole(text.substr(0, x));
    const auto height = ReadWhole(text.substr(x + 1));
    const auto fits = [](const std::optional<std::uint64_t>& side)
    { return side && *side >= MIN_WINDOW_SIDE && *side <= MAX_WINDOW_SIDE; };
    if (!fits(width) || !fits(height))
    {
        return std::nullopt;
    }
    // Both sides are at most MAX_WINDOW_SIDE by now, so the casts to int lose nothing.
    return std::pair<int, int>(static_cast<int>(*width), static_cast<int>(*height));
}

/// Refuses anything but a window size within the limits, saying so in one short line.
CLI::Validator WindowSize()
{
    return CLI::Validator(
        [](std::string& text) -> std::string
        {
            if (ReadWindowSize(text))
            {
                return "";
            }
            const std::string echo = text.size() > MAX_ECHO ? text.substr(0, MAX_ECHO) + "..." : text;
            return "expected WIDTHxHEIGHT, each side a whole number from " + std::to_string(MIN_WINDOW_SIDE) +
                   " to " + std::to_string(MAX_WINDOW_SIDE) + ", got '" + echo + "'";
        },
        "WxH");
}

} // namespace

ParseResult ParseCommandLine(int argc, char** argv)
{
    CLI::App cli{"Sinkhole Derby: an arcade car game on a field of sinking hexagon tiles.", "sinkhole-derby"};
    cli.set_version_flag("--version", std::string("sinkhole-derby ") + SD_VERSION);
    Options options;
    // These strings are bound by reference and filled during parse, so they must stay in scope
    // until the conversions at the end. Keeping the raw text also lets the validators quote a bad
    // value as it was typed.
    std::string seed;
    std::string frames;
    std::string dataDir;
    cli.add_flag("--headless", options.headless, "Run without a window or sound, on the fixed clock");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the run's random source (default: from the clock)")
            ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
    auto* framesOption =
        cli.add_option("--frames", frames, "Stop after N frames")->check(WholeNumber(1, MAX_FRAMES));
    auto* dataOption = cli.add_option("--data-dir", dataDir, "Folder of the saved profile and settings");
    std::string matches;
    std::string level;
    std::string report;
    auto* matchesOption = cli.add_option("--matches", matches, "Headless: play N matches, then stop")
                              ->check(WholeNumber(1, MAX_MATCHES));
    auto* levelOption = cli.add_option("--level", level, "Headless: start at level L")
                            ->check(WholeNumber(1, Tarvik::Model::Player::MAX_LEVEL));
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
    std::string autopilot = "expert";
    cli.add_option("--autopilot", autopilot,
                   "Headless or demo: who drives the car: expert, novice (late, coarse, sometimes wrong) "
                   "or none (only the screens' buttons are pressed)")
        ->check(CLI::IsMember({"expert", "novice", "none"}));
    std::string window;
    auto* windowOption =
        cli.add_option("--window", window, "Window: its size at the start, e.g. 960x540 for landscape")
            ->check(WindowSize());
    // Exclusions are looked up by name among the options already added, so these lines must follow
    // all the definitions they mention. CLI11 applies an exclusion both ways, whichever of the two
    // options comes first on the command line.
    screenshotOption->excludes("--headless");
    windowOption->excludes("--headless");
    cli.get_option("--headless")->excludes("--demo")->excludes("--cheats");

    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        // Help and version requests are subclasses of ParseError, so they must be caught before
        // it; otherwise --help would end as a bad command line with status 2.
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
                     "                      [--analytics-summary] [--autopilot expert|novice|none]\n"
                     "                      [--window WxH]\n";
        return {std::nullopt, 2};
    }
    if (*seedOption)
    {
        // The dereference relies on the validator having accepted the same text through ReadWhole.
        // The option itself is tested, not the value, so --seed 0 counts as a given seed.
        options.seed = *ReadWhole(seed);
    }
    if (*framesOption)
    {
        // MAX_FRAMES keeps the number well inside the signed range.
        options.frames = static_cast<std::int64_t>(*ReadWhole(frames));
    }
    if (*dataOption)
    {
        // No validator is attached to --data-dir, so an empty path is caught here, after the
        // parse.
        if (dataDir.empty())
        {
            std::cerr << "sinkhole-derby: --data-dir: expected the path of a folder, got ''\n";
            return {std::nullopt, 2};
        }
        options.dataDir = dataDir;
    }
    if (*matchesOption)
    {
        options.matches = static_cast<int>(*ReadWhole(matches));
    }
    if (*levelOption)
    {
        options.level = static_cast<int>(*ReadWhole(level));
    }
    if (*reportOption)
    {
        options.report = report;
    }
    // IsMember has already limited the word to the three known ones, so the fallback only
    // satisfies the optional.
    options.autopilot = ParseAutopilotSkill(autopilot).value_or(AutopilotSkill::Expert);
    if (*windowOption)
    {
        std::tie(options.windowWidth, options.windowHeight) = *ReadWindowSize(window);
    }
    if (*screenshotOption)
    {
        if (screenshot.empty())
        {
            std::cerr << "sinkhole-derby: --screenshot needs a file name\n";
            return {std::nullopt, 2};
        }
        options.screenshot = screenshot;
        // A screenshot run advances by fixed steps, so the moment in the picture follows from the
        // frame count and not from the machine's speed.
        options.fixedClock = true;
    }
    return {options, 0};
}

} // namespace App
