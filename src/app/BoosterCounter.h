#pragma once
// Counts the booster events of the match being played for the headless report: pickups by kind and by
// collector, gloves punches, rockets, trampoline launches and bumps, shock waves and tile rebounds.

#include "app/MatchStats.h"
#include "engine/core/Event.h"

namespace Tarvik::Core
{
class Game;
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

class BoosterCounter
{
public:
    /// Subscribes to the match controller's booster events and to every rocket's.
    explicit BoosterCounter(Tarvik::Core::Game& game);

    /// The stats that receive the counts from now on; null stops counting (between matches).
    void CountInto(MatchStats* value) { target = value; }

private:
    using Car = Tarvik::Core::Cars::Car;
    void OnPickUp(Car& car, const Tarvik::Core::Bonuses::PickUpInfo& pickUp);

    Tarvik::Core::Game& game;
    MatchStats* target = nullptr;
    Engine::Subscription<Car&, const Tarvik::Core::Bonuses::PickUpInfo&> pickUps;
    Engine::Subscription<Car&, Car&> punches;
    Engine::Subscription<Car&> launches;
    Engine::Subscription<Car&> bumps;
    Engine::Subscription<Car&> rebounds;
    Engine::Subscription<Car&, Tarvik::Core::ShockWave&> shockWaves;
    Engine::Subscription<Tarvik::Core::Bonuses::Rocket&> rocketLaunches;
    Engine::Subscription<Tarvik::Core::Bonuses::Rocket&, Car&> rocketHits;
    Engine::Subscription<Tarvik::Core::Bonuses::Rocket&> rocketSelfDestructions;
};

} // namespace App
