/*
 * Turns match events into increments on a MatchStats owned by the caller. The constructor
 * subscribes a handler to each event, and these end in Count or, for pickups, in OnPickUp, which
 * add to the target last set through CountInto. The subscriptions stay while the target changes
 * between matches, so an event that arrives with a null target is dropped.
 */
#include "app/MatchEventsCounter.h"

#include "game/Core/Cars/Car.h"
#include "game/Core/MatchEvents.h"
#include "game/GamePlay/PickUpInfo.h"

namespace App
{

MatchEventsCounter::MatchEventsCounter(Tarvik::Core::MatchEvents& events)
    : pickUps(events.PickUpCollected,
              [this](Car& car, const Tarvik::Core::Bonuses::PickUpInfo& pickUp) { OnPickUp(car, pickUp); }),
      punches(events.GlovesPunched, [this](Car&, Car&) { Count(&MatchStats::glovesPunches); }),
      launches(events.TrampolineLaunched, [this](Car&) { Count(&MatchStats::trampolineLaunches); }),
      bumps(events.TrampolineBumped, [this](Car&) { Count(&MatchStats::trampolineBumps); }),
      rebounds(events.TileRebound, [this](Car&) { Count(&MatchStats::tileRebounds); }),
      jumps(events.CarJumped, [this](Car&) { Count(&MatchStats::jumps); }),
      shockWaves(events.ShockWaveCreated,
                 [this](Car&, Tarvik::Core::ShockWave&) { Count(&MatchStats::shockWaves); }),
      rocketLaunches(events.RocketLaunched, [this](Rocket&) { Count(&MatchStats::rocketsFired); }),
      rocketHits(events.RocketHitCar, [this](Rocket&, Car&) { Count(&MatchStats::rocketHits); }),
      rocketSelfDestructions(events.RocketSelfDestructed,
                             [this](Rocket&) { Count(&MatchStats::rocketSelfDestructions); })
{
}

// The member pointer picks the field, so &MatchStats::jumps adds one to target->jumps.
void MatchEventsCounter::Count(int MatchStats::*counter)
{
    if (target)
    {
        ++(target->*counter);
    }
}

void MatchEventsCounter::OnPickUp(const Car& car, const Tarvik::Core::Bonuses::PickUpInfo& pickUp)
{
    const int kind = static_cast<int>(pickUp.pickUpType);
    // The kind becomes an array index below, so anything outside 0..2 is dropped before it could
    // write out of bounds.
    if (!target || kind < 0 || kind >= PICK_UP_KINDS)
    {
        return;
    }
    auto& byKind = car.IsPlayerCar() ? target->pickUpsByPlayer : target->pickUpsByBots;
    ++byKind[static_cast<std::size_t>(kind)];
}

} // namespace App
