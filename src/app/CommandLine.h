#pragma once
// The program's command line.

#include "app/AutopilotSkill.h"

#include <cstdint>
#include <optional>
#include <string>

namespace App
{

/// What the command line asked for.
struct Options
{
    bool headless = false;                 ///< run without a window, on the fixed clock
    std::optional<std::uint64_t> seed;     ///< seed of the run's random source; clock-seeded when absent
    std::optional<std::int64_t> frames;    ///< stop after this many frames
    std::optional<std::string> dataDir;    ///< where the profile and settings live
    std::optional<int> matches;            ///< headless: play this many matches, then stop
    std::optional<int> level;              ///< headless: start the profile at this level
    std::optional<std::string> report;     ///< headless: write one JSON line per match to this file
    bool verbose = false;                  ///< debug lines in the log
    std::optional<std::string> screenshot; ///< window: write the last frame to this PNG file, then stop
    bool demo = false;                     ///< window: the autopilot plays, pressing the real buttons
    bool cheats = false;                   ///< window: the keyboard cheats may change coins, skins and wins
    bool tour = false;       ///< headless or demo: between matches the driver also tours the menu's screens
    bool fixedClock = false; ///< window: frames of 1/60 s whatever the real time (on with a screenshot)
    /// Links the game opens are only recorded, never handed to the system's browser; always so for
    /// headless, screenshot and demo runs, and set by tests that play in a window.
    bool recordLinks = false;
    /// Print what the analytics store of the data folder recorded (counts per event, the level funnel,
    /// the last errors) and exit.
    bool analyticsSummary = false;
    /// Headless or demo: who drives the player's car (expert, novice, or nobody).
    AutopilotSkill autopilot = AutopilotSkill::Expert;
    int windowWidth = 540;  ///< window: its width at the start, window units
    int windowHeight = 960; ///< window: its height at the start, window units
};

/// Parses argv. Returns the options, or the exit status to end with (0 after --help or
/// --version, 2 with a usage line for a bad command line).
struct ParseResult
{
    std::optional<Options> options;
    int exitCode = 0;
};
ParseResult ParseCommandLine(int argc, char** argv);

} // namespace App
