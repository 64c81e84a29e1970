#pragma once
// What the headless run counts during one match, for the printed table and the JSON report.

#include "app/StoreVisit.h"
#include "game/AdsSystems/AdsTally.h"
#include "game/Model/RacerInfo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App
{

/// Pickup kinds in the order of their numbers: coins, gloves, rockets.
inline constexpr int PICK_UP_KINDS = 3;

struct MatchStats
{
    int index = 0;                                 ///< 1-based match number of the run
    std::uint64_t seed = 0;                        ///< the run's seed
    int level = 0;                                 ///< the player's level when the match started
    int bots = 0;                                  ///< bots on the field at the start
    double simulatedSeconds = 0;                   ///< from the start until the results were complete
    std::vector<Tarvik::Model::RacerInfo> results; ///< rows as the final screen shows them, best first
    int playerPlace = 0;
    int playerPrize = 0;
    double playerSeconds = 0; ///< from the start until the player's car was out or won
    /// How the player's match ended: "won", or the cause of the fall: "sunkTile" (through a tile that
    /// was sinking or away), "edge" (off the field's edge), "other" (from a solid tile, say thrown).
    std::string playerFall;
    int tilesDropped = 0;       ///< tiles that started sinking
    int jumps = 0;              ///< jumps of every car
    int falls = 0;              ///< cars that fell out
    int fallsFromSunkTiles = 0; ///< falls inside the field whose last tile was sinking or away
    int stuckCars = 0;          ///< cars that moved less than 0.5 m in 10 s of their race
    std::array<int, PICK_UP_KINDS> pickUpsByPlayer{}; ///< pickups the player collected, by kind
    std::array<int, PICK_UP_KINDS> pickUpsByBots{};   ///< pickups the bots collected, by kind
    int glovesPunches = 0;                            ///< cars punched by a car wearing gloves
    int rocketsFired = 0;                             ///< rockets launched by every car
    int rocketHits = 0;                               ///< rockets that hit a car other than their owner
    int rocketSelfDestructions = 0;                   ///< rockets that blew up at the end of their lifetime
    int trampolineLaunches = 0;                       ///< cars thrown by a trampoline's ramp
    int shockWaves = 0;                               ///< shock waves made by landing cars
    int tileRebounds = 0;                             ///< charged cars bounced back by a higher tile
    int trampolineBumps = 0;                          ///< cars pushed back by a trampoline's body
    Tarvik::AdsSystems::AdsTally ads; ///< the run's full-screen ads up to this match's report, totals
    std::optional<StoreVisit> store;  ///< a tour's store part on the menu before the match
};

/// One line of the --report file.
std::string ToJsonLine(const MatchStats& stats);
/// The results table as the final screen shows it.
std::string ResultsTable(const MatchStats& stats);

} // namespace App
