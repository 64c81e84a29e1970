#pragma once
// The match's sounds that answer what the match publishes: the engine while the player's match runs, the
// coin pickup and the booster received by the player's car. A listener of the match's events record, owned
// by the match controller; it plays through the scene's sound manager when there is one.

#include "engine/core/Event.h"
#include "game/GamePlay/PickUpType.h"

#include <cstdint>

namespace Tarvik::Core
{
struct MatchEvents;
}

namespace Tarvik::Core::Bonuses
{
struct PickUpInfo;
}

namespace Tarvik::Core::Cars
{
class Car;
}

namespace Tarvik::Core
{

/// The car sounds of a match.
class CarSounds
{
public:
    /// Listens to events from now on.
    explicit CarSounds(MatchEvents& events);

private:
    Engine::Subscription<> started;
    Engine::Subscription<std::int32_t> finished;
    Engine::Subscription<Cars::Car&, const Bonuses::PickUpInfo&> coins;
    Engine::Subscription<Cars::Car&, PickUpType> booster;
};

} // namespace Tarvik::Core
