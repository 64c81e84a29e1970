#pragma once
// Counts what a match publishes on its events record into the headless report: pickups by kind and by
// collector, gloves punches, rockets fired, hitting and blowing up, trampoline launches and bumps, shock
// waves, tile rebounds and jumps.

#include "app/MatchStats.h"
#include "engine/core/Event.h"
#include "game/GamePlay/PickUpType.h"

namespace Tarvik::Core
{
struct MatchEvents;
class ShockWave;
namespace Bonuses
{
struct PickUpInfo;
class Rocket;
} // namespace Bonuses
namespace Cars
{
class Car;
}
} // namespace Tarvik::Core

namespace App
{

class MatchEventsCounter
{
public:
    /// Listens to events from now on (the record outlives the counter or is watched safely).
    explicit MatchEventsCounter(Tarvik::Core::MatchEvents& events);

    /// The stats that receive the counts from now on; null stops counting (between matches).
    void CountInto(MatchStats* value) { target = value; }

private:
    using Car = Tarvik::Core::Cars::Car;
    using Rocket = Tarvik::Core::Bonuses::Rocket;
    void OnPickUp(const Car& car, const Tarvik::Core::Bonuses::PickUpInfo& pickUp);
    void Count(int MatchStats::*counter);

    MatchStats* target = nullptr;
    Engine::Subscription<Car&, const Tarvik::Core::Bonuses::PickUpInfo&> pickUps;
    Engine::Subscription<Car&, Car&> punches;
    Engine::Subscription<Car&> launches;
    Engine::Subscription<Car&> bumps;
    Engine::Subscription<Car&> rebounds;
    Engine::Subscription<Car&> jumps;
    Engine::Subscription<Car&, Tarvik::Core::ShockWave&> shockWaves;
    Engine::Subscription<Rocket&> rocketLaunches;
    Engine::Subscription<Rocket&, Car&> rocketHits;
    Engine::Subscription<Rocket&> rocketSelfDestructions;
};

} // namespace App
