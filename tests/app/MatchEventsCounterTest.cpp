// The headless report's counts come from what the match publishes on its events record.
#include "app/MatchEventsCounter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Core/Bonuses/Rocket.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/MatchEvents.h"
#include "game/Core/ShockWave.h"
#include "game/GamePlay/PickUpInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace App
{
namespace
{

using Tarvik::Core::MatchEvents;
using Tarvik::Core::PickUpType;
using Tarvik::Core::Bonuses::PickUpInfo;
using Tarvik::Core::Bonuses::Rocket;
using Tarvik::Core::Cars::Car;

/// A record and the objects its events carry: two cars (not set up: bots), a rocket and a shock wave.
class MatchEventsCounterTest : public ::testing::Test
{
protected:
    // Members are built in the order written: the scene must come before the references below,
    // which point at components of objects created in it.
    MatchEvents events;
    Engine::Scene scene;
    Car& car = scene.CreateObject("Car").AddComponent<Car>(Tarvik::Core::Cars::CarParts{});
    Car& other = scene.CreateObject("Other").AddComponent<Car>(Tarvik::Core::Cars::CarParts{});
    Rocket& rocket =
        scene.CreateObject("Rocket").AddComponent<Rocket>(Tarvik::Core::Bonuses::RocketEffects{});
    Tarvik::Core::ShockWave& wave = scene.CreateObject("Wave").AddComponent<Tarvik::Core::ShockWave>(
        Engine::Ref<Engine::SceneObject>(), Tarvik::Core::ShockWaveFields{});
};

// One row of the table: how to publish a fact, and which counter it should move.
struct CountCase
{
    const char* name;
    // Every row gets the same five objects and uses those its event carries, so one loop can drive
    // events with different arguments.
    std::function<void(MatchEvents&, Car&, Car&, Rocket&, Tarvik::Core::ShockWave&)> raise;
    // A pointer to member, so the loop can read the expected counter of any MatchStats as
    // stats.*c.counter.
    int MatchStats::*counter;
};

TEST_F(MatchEventsCounterTest, EachPublishedFactAddsOneToItsCounterWhileAMatchIsCounted)
{
    const CountCase cases[] = {
        {"punch", [](MatchEvents& e, Car& a, Car& b, Rocket&, auto&) { e.GlovesPunched.Raise(a, b); },
         &MatchStats::glovesPunches},
        {"launch", [](MatchEvents& e, Car& a, Car&, Rocket&, auto&) { e.TrampolineLaunched.Raise(a); },
         &MatchStats::trampolineLaunches},
        {"bump", [](MatchEvents& e, Car& a, Car&, Rocket&, auto&) { e.TrampolineBumped.Raise(a); },
         &MatchStats::trampolineBumps},
        {"rebound", [](MatchEvents& e, Car& a, Car&, Rocket&, auto&) { e.TileRebound.Raise(a); },
         &MatchStats::tileRebounds},
        {"jump", [](MatchEvents& e, Car& a, Car&, Rocket&, auto&) { e.CarJumped.Raise(a); },
         &MatchStats::jumps},
        {"wave", [](MatchEvents& e, Car& a, Car&, Rocket&, auto& w) { e.ShockWaveCreated.Raise(a, w); },
         &MatchStats::shockWaves},
        {"rocket", [](MatchEvents& e, Car&, Car&, Rocket& r, auto&) { e.RocketLaunched.Raise(r); },
         &MatchStats::rocketsFired},
        {"hit", [](MatchEvents& e, Car&, Car& b, Rocket& r, auto&) { e.RocketHitCar.Raise(r, b); },
         &MatchStats::rocketHits},
        {"selfDestruction",
         [](MatchEvents& e, Car&, Car&, Rocket& r, auto&) { e.RocketSelfDestructed.Raise(r); },
         &MatchStats::rocketSelfDestructions},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets its own counter and, below, its own zeroed stats, so the total check
        // cannot pick up facts from an earlier row.
        MatchEventsCounter counter(events);
        // The fact is raised four times in all: once before counting starts, twice during it and
        // once after it ends. Only the middle two may show, so a result of 3 or 4 would mean that
        // counting leaks past one of its ends.
        c.raise(events, car, other, rocket, wave);
        MatchStats stats;
        counter.CountInto(&stats);
        c.raise(events, car, other, rocket, wave);
        c.raise(events, car, other, rocket, wave);
        // Null ends the counting. The stats stay with the test and can still be read.
        counter.CountInto(nullptr);
        c.raise(events, car, other, rocket, wave);
        EXPECT_EQ(stats.*c.counter, 2) << "only what happened while the match was counted";
        // The sum over all nine counters is also 2, so the two facts went to the expected counter
        // and to no other. A counter added to the table should be added to this sum too, or a
        // stray count in it would go unnoticed.
        EXPECT_EQ(stats.glovesPunches + stats.trampolineLaunches + stats.trampolineBumps +
                      stats.tileRebounds + stats.jumps + stats.shockWaves + stats.rocketsFired +
                      stats.rocketHits + stats.rocketSelfDestructions,
                  2)
            << "and nothing else";
    }
}

TEST_F(MatchEventsCounterTest, PickupsAreCountedByKindAndByWhoCollectedThem)
{
    MatchEventsCounter counter(events);
    MatchStats stats;
    counter.CountInto(&stats);
    // The 5 must not enter the result: collecting is counted once per pickup, so two cars taking
    // coins give 2, not 10.
    const PickUpInfo coins{
        "PickUp_Coins", PickUpType::Coins, Tarvik::Core::Bonuses::BoosterType::Limited, 5, {}};
    const PickUpInfo rockets{
        "PickUp_Rockets", PickUpType::Rockets, Tarvik::Core::Bonuses::BoosterType::Limited, 2, {}};
    events.PickUpCollected.Raise(car, coins);
    events.PickUpCollected.Raise(other, coins);
    events.PickUpCollected.Raise(car, rockets);
    events.PickedUpCoins.Raise(car, coins); // applying a pickup is not collecting another one
    // The arrays are indexed by the numeric value of PickUpType. Coins were collected by both cars
    // and rockets by one, and the untouched gloves entry shows that the kinds are kept apart.
    EXPECT_EQ(stats.pickUpsByBots[static_cast<std::size_t>(PickUpType::Coins)], 2);
    EXPECT_EQ(stats.pickUpsByBots[static_cast<std::size_t>(PickUpType::Rockets)], 1);
    EXPECT_EQ(stats.pickUpsByBots[static_cast<std::size_t>(PickUpType::Gloves)], 0);
    // The braces give an array of zeros, so this compares every kind at once.
    EXPECT_EQ(stats.pickUpsByPlayer, (std::array<int, PICK_UP_KINDS>{})) << "neither car is the player's";
}

} // namespace
} // namespace App
