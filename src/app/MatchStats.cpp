/*
 * Renders the stats of one match as a JSON object for tools and as a text table for people. Both
 * functions only read the stats and keep the result rows in the order given, so sorting them is up
 * to the caller. The ordered JSON type writes keys as they were inserted, so the order of the
 * assignments is the order in the report.
 */
#include "app/MatchStats.h"

#include "engine/storage/JsonRecord.h"

#include <cmath>
#include <cstdio>

namespace App
{

std::string ToJsonLine(const MatchStats& s)
{
    nlohmann::ordered_json line;
    line["match"] = s.index;
    line["seed"] = s.seed;
    line["level"] = s.level;
    line["bots"] = s.bots;
    // Rounds to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
    line["seconds"] = std::round(s.simulatedSeconds * 100.0) / 100.0;
    // Created as an array so that a match without rows gives [] and not null.
    auto rows = nlohmann::ordered_json::array();
    for (const auto& r : s.results)
    {
        nlohmann::ordered_json row;
        row["place"] = r.Place;
        row["name"] = r.Name;
        row["coins"] = r.Coins;
        rows.push_back(row);
    }
    line["results"] = rows;
    line["playerPlace"] = s.playerPlace;
    line["playerPrize"] = s.playerPrize;
    line["playerSeconds"] = std::round(s.playerSeconds * 100.0) / 100.0;
    line["playerFall"] = s.playerFall;
    line["tilesDropped"] = s.tilesDropped;
    line["jumps"] = s.jumps;
    line["falls"] = s.falls;
    line["fallsFromSunkTiles"] = s.fallsFromSunkTiles;
    line["stuckCars"] = s.stuckCars;
    // Names match kinds by position, so a new or reordered kind needs the same change here.
    static constexpr const char* KIND_NAMES[PICK_UP_KINDS] = {"coins", "gloves", "rockets"};
    nlohmann::ordered_json pickUps;
    for (int kind = 0; kind < PICK_UP_KINDS; ++kind)
    {
        pickUps[KIND_NAMES[kind]] = {{"player", s.pickUpsByPlayer[kind]}, {"bots", s.pickUpsByBots[kind]}};
    }
    line["pickUps"] = pickUps;
    line["glovesPunches"] = s.glovesPunches;
    line["rocketsFired"] = s.rocketsFired;
    line["rocketHits"] = s.rocketHits;
    line["rocketSelfDestructions"] = s.rocketSelfDestructions;
    line["trampolineLaunches"] = s.trampolineLaunches;
    line["shockWaves"] = s.shockWaves;
    line["tileRebounds"] = s.tileRebounds;
    nlohmann::ordered_json ads;
    ads["requested"] = s.ads.requested;
    ads["shown"] = s.ads.shown;
    ads["watched"] = s.ads.watched;
    ads["cancelled"] = s.ads.cancelled;
    ads["failed"] = s.ads.failed;
    // Keeps six decimals; the two used for seconds would turn 0.0042 into 0.
    ads["revenue"] = std::round(s.ads.revenue * 1e6) / 1e6;
    line["ads"] = ads;
    line["trampolineBumps"] = s.trampolineBumps;
    // Without a store visit the key is absent, not null.
    if (s.store)
    {
        nlohmann::ordered_json store;
        store["coinsBefore"] = s.store->coinsBefore;
        store["coinsAfter"] = s.store->coinsAfter;
        auto purchases = nlohmann::ordered_json::array();
        for (const StorePurchase& purchase : s.store->purchases)
        {
            // A braced list of pairs that each start with a string becomes a JSON object.
            purchases.push_back(
                {{"kind", purchase.kind}, {"name", purchase.name}, {"price", purchase.price}});
        }
        store["purchases"] = purchases;
        store["equipped"] = s.store->equipped;
        line["store"] = store;
    }
    return Engine::WriteJson(line);
}

std::string ResultsTable(const MatchStats& s)
{
    std::string out;
    // Holds one line at a time; snprintf cuts a line beyond 159 characters, its newline included.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "match %d (level %d, %d bots, %.1f s; player %.1f s, %s)\n", s.index,
                  s.level, s.bots, s.simulatedSeconds, s.playerSeconds, s.playerFall.c_str());
    out += buffer;
    for (const auto& r : s.results)
    {
        // The widths pad but do not cut, so a name over 18 characters shifts its coins to the
        // right.
        std::snprintf(buffer, sizeof buffer, "  #%-3d %-18s +%d\n", r.Place, r.Name.c_str(), r.Coins);
        out += buffer;
    }
    return out;
}

} // namespace App
