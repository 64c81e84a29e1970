/*
 * Turns the match's booster events into increments of one MatchStats. The constructor ties the
 * events to small handlers, and these write through the shared target pointer, which CountInto
 * switches between matches; while it is null the events still arrive but change nothing. Pickups
 * take a longer path, since they are filed by kind and by who collected them.
 */
#include "app/BoosterCounter.h"

#include "game/Core/Bonuses/PickUpInfo.h"
#include "game/Core/Bonuses/Rocket.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"

namespace App
{

namespace
{
// Adds one to a counter of the stats being filled, if any.
void Bump(MatchStats* stats, int MatchStats::*counter)
{
    if (stats)
    {
        // The parentheses are needed: ++ binds tighter than ->*, so without them the pointer would
        // be moved instead of the counter.
        ++(stats->*counter);
    }
}
} // namespace

// The handlers read target when an event fires, not when they are built, so one set of
// subscriptions serves match after match.
BoosterCounter::BoosterCounter(Tarvik::Core::Game& game)
    : game(game),
      pickUps(game.PickUpCollected,
              [this](Car& car, const Tarvik::Core::Bonuses::PickUpInfo& pickUp) { OnPickUp(car, pickUp); }),
      punches(game.GlovesPunched, [this](Car&, Car&) { Bump(target, &MatchStats::glovesPunches); }),
      launches(game.TrampolineLaunched, [this](Car&) { Bump(target, &MatchStats::trampolineLaunches); }),
      bumps(game.TrampolineBumped, [this](Car&) { Bump(target, &MatchStats::trampolineBumps); }),
      rebounds(game.TileRebound, [this](Car&) { Bump(target, &MatchStats::tileRebounds); }),
      shockWaves(game.ShockWaveCreated,
                 [this](Car&, Tarvik::Core::ShockWave&) { Bump(target, &MatchStats::shockWaves); }),
      rocketLaunches(Tarvik::Core::Bonuses::Rocket::Launched,
                     [this](Tarvik::Core::Bonuses::Rocket&) { Bump(target, &MatchStats::rocketsFired); }),
      rocketHits(Tarvik::Core::Bonuses::Rocket::HitCar,
                 [this](Tarvik::Core::Bonuses::Rocket&, Car&) { Bump(target, &MatchStats::rocketHits); }),
      rocketSelfDestructions(Tarvik::Core::Bonuses::Rocket::SelfDestructed,
                             [this](Tarvik::Core::Bonuses::Rocket&)
                             { Bump(target, &MatchStats::rocketSelfDestructions); })
{
}

void BoosterCounter::OnPickUp(Car& car, const Tarvik::Core::Bonuses::PickUpInfo& pickUp)
{
    const int kind = static_cast<int>(pickUp.pickUpType);
    // The kind becomes an array index below, so a value outside 0 to PICK_UP_KINDS - 1 is dropped.
    if (!target || kind < 0 || kind >= PICK_UP_KINDS)
    {
        return;
    }
    auto& byKind = game.CarsManager().IsPlayerCar(car) ? target->pickUpsByPlayer : target->pickUpsByBots;
    ++byKind[static_cast<std::size_t>(kind)];
}

} // namespace App
