#pragma once
// Builds the headless report of each match (MatchStats) from what the match publishes on its events record
// (pickups, punches, rockets, trampolines, shock waves, jumps, falls) and from a look at the field and the
// cars ten times a second (tiles that started sinking, the tile under each car, cars that stopped moving).
// The match is complete when the final screen is up and its results table holds every car.

#include "app/MatchEventsCounter.h"
#include "app/MatchStats.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Scene;
}
namespace Tarvik::Core
{
class Hexagon;
class Meta;
namespace Cars
{
class Car;
}
} // namespace Tarvik::Core

namespace App
{

class MatchStatsCollector
{
public:
    /// Watches the flow's matches in scene; seed is written into every report.
    MatchStatsCollector(Engine::Scene& scene, Tarvik::Core::Meta& meta, std::uint64_t seed);
    ~MatchStatsCollector();
    MatchStatsCollector(const MatchStatsCollector&) = delete;
    MatchStatsCollector& operator=(const MatchStatsCollector&) = delete;

    /// After a frame: a match that began is counted from now on; a complete one is reported.
    void AfterFrame();

    /// Called with each finished match (its final screen is up and its results are complete).
    std::function<void(const MatchStats&)> MatchFinished;
    /// Matches reported so far.
    int FinishedMatches() const { return finished; }
    /// A match is being counted.
    bool Counting() const { return inMatch; }
    /// The numbers of the match being counted (or of the last one reported).
    const MatchStats& Stats() const { return stats; }

private:
    using Car = Tarvik::Core::Cars::Car;
    /// What is known of one car between two looks, by the car's scene object id.
    struct CarWatch
    {
        Engine::Ref<Tarvik::Core::Hexagon> lastTile;
        Engine::Vec3 lastAtFieldLevel{0}; ///< where the car was last seen at the height of the tiles
        bool seenAtFieldLevel = false;
        bool sunkWhenLastAtFieldLevel = false; ///< the last tile was sinking or away at that moment
        Engine::Vec3 checkpoint{0};
        double checkpointTime = 0;
    };

    void Begin();
    void Sample();
    void Finish(double now);
    void OnCarFell(Car& car);
    /// Why the player's car fell: "sunkTile", "edge" or "other".
    std::string FallCause(const CarWatch& watch) const;

    Engine::Scene& scene;
    Tarvik::Core::Meta& meta;
    std::uint64_t seed;

    bool inMatch = false;
    int finished = 0;
    double matchStart = 0;
    double finalScreenSince = -1;
    MatchStats stats;
    std::map<std::uint32_t, CarWatch> watched;
    std::vector<std::pair<Engine::Ref<Tarvik::Core::Hexagon>, int>> tiles; ///< every tile and its last state
    std::unordered_map<const Tarvik::Core::Hexagon*, std::size_t> tileSlots; ///< where each tile is in tiles
    std::vector<std::size_t> changingTiles; ///< slots of the tiles that were changing at the last look
    std::vector<Car*> sampledCars;          ///< the cars of the last look
    int carSampleFrame = 0;

    std::unique_ptr<MatchEventsCounter> counter;
    Engine::Subscription<Car&> fallSubscription;
};

} // namespace App
