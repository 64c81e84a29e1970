#pragma once
// What happened in a match, published once where it happens: the cars' contacts with the field, the
// pickups and boosters, punches, rockets, shock waves, trampolines, falls, the results table, the start and
// the end. The match controller owns one record for the scene; the cars of its roster publish on it, and
// the match itself, the interface (hints, results), the sounds and the headless statistics subscribe to it.
// A car outside any match publishes on a record of its own. Everything is raised on the main thread; the
// physics facts after the physics step.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/GamePlay/PickUpType.h"
#include "game/Model/RacerInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class Collider;
class SceneObject;
struct Collision;
} // namespace Engine

namespace Tarvik::Core
{
class ShockWave;
}

namespace Tarvik::Core::Bonuses
{
class Rocket;
struct PickUpInfo;
} // namespace Tarvik::Core::Bonuses

namespace Tarvik::Core::Cars
{
class Car;
}

namespace Tarvik::Core
{

/// The match-events record.
struct MatchEvents
{
    // --- The cars and the field (after the physics step) ---

    /// A car's body touched the ground: the car is out.
    Engine::Event<Cars::Car&> CarFallOut;
    /// A car's body collided with a tile.
    Engine::Event<Cars::Car&, const Engine::Collision&> CarHitHexagon;
    /// A car's trigger entered a tile (the tile's object); once per tile entered, for every car.
    Engine::Event<Engine::SceneObject&> CarTouchedHexagon;
    /// A car's body touched a trampoline: (car, the trampoline's collider, the first contact normal).
    Engine::Event<Cars::Car&, Engine::Collider&, Engine::Vec3> CarHitTrampoline;
    /// A car took off in a jump (in the physics step, as the jump's push is given).
    Engine::Event<Cars::Car&> CarJumped;

    // --- Pickups and boosters ---

    /// A car collected a pickup from the field or a trampoline (the car, the pickup), before it is applied.
    Engine::Event<Cars::Car&, const Bonuses::PickUpInfo&> PickUpCollected;
    /// A car counted the coins of a pickup.
    Engine::Event<Cars::Car&, const Bonuses::PickUpInfo&> PickedUpCoins;
    /// A car picked up rockets; the match grants them.
    Engine::Event<Cars::Car&, const Bonuses::PickUpInfo&> PickedUpRockets;
    /// A car put on gloves from a pickup.
    Engine::Event<Cars::Car&, const Bonuses::PickUpInfo&> PickedUpGloves;
    /// A car received a new booster of that kind (gloves put on, a rocket launcher mounted).
    Engine::Event<Cars::Car&, PickUpType> BoosterGranted;
    /// A car's booster of that kind ended (gloves taken off, the launcher removed).
    Engine::Event<Cars::Car&, PickUpType> BoosterEnded;
    /// The player received a booster from a reward.
    Engine::Event<> PlayerGotSomeBooster;

    // --- Car against car, rockets, waves, trampolines (after the physics step unless said) ---

    /// A car was punched by a gloved car (the punched car, the gloved car).
    Engine::Event<Cars::Car&, Cars::Car&> GlovesPunched;
    /// A rocket left its launcher (frame phase).
    Engine::Event<Bonuses::Rocket&> RocketLaunched;
    /// A rocket hit a car other than its owner, after the push.
    Engine::Event<Bonuses::Rocket&, Cars::Car&> RocketHitCar;
    /// A rocket blew up at the end of its lifetime (frame phase).
    Engine::Event<Bonuses::Rocket&> RocketSelfDestructed;
    /// A landing car made a shock wave (the car, the wave).
    Engine::Event<Cars::Car&, Core::ShockWave&> ShockWaveCreated;
    /// A jumper trampoline threw and charged a car.
    Engine::Event<Cars::Car&> TrampolineLaunched;
    /// A car bumped into a trampoline's body and was pushed back.
    Engine::Event<Cars::Car&> TrampolineBumped;
    /// A charged car hit a clearly higher tile and was thrown back.
    Engine::Event<Cars::Car&> TileRebound;

    // --- The match ---

    /// The player's match began: the cars move.
    Engine::Event<> MatchStarted;
    /// The player's match ended with that place (1 = won).
    Engine::Event<std::int32_t> MatchFinished;
    /// A bot fell out while other bots remain (its name).
    Engine::Event<const std::string&> BotFallOut;
    /// The results table changed (rows in the order cars dropped out, winner last).
    Engine::Event<const std::vector<Model::RacerInfo>&> UpdateRaceResults;
};

} // namespace Tarvik::Core
