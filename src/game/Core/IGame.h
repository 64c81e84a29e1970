#pragma once
// What the field, the cars and the interface see of the match controller.

#include "engine/core/Event.h"
#include "game/Core/MatchEvents.h"

#include <memory>

namespace Tarvik::Core
{

class CarsManager;
class CarsViewManager;

class IGame
{
public:
    virtual ~IGame() = default;

    virtual Core::CarsManager& CarsManager() = 0;
    /// The player's match is running.
    virtual bool IsPlaying() const = 0;
    virtual void SetIsPlaying(bool value) = 0;
    virtual Core::CarsViewManager& CarsViewManager() = 0;
    /// Steering from the player's input, -1 (left) .. 1 (right), for this physics step; acts whenever a
    /// player car exists.
    virtual void TurnPlayerCar(float direction) = 0;
    /// No steering this physics step (the turn rate decays); acts while the match is playing.
    virtual void PlayerStopTurn() = 0;
    /// A tap: jump, while the match is playing.
    virtual void TapOnScreen() = 0;
    /// Ends the match for the remaining bots.
    virtual void FinishGameForBots() = 0;
    /// Whether the player's car holds a booster of that kind now (gloves on, or a rocket launcher); false
    /// without a player car.
    virtual bool PlayerHoldsBooster(PickUpType type) const = 0;

    /// Raised first in every physics step of the match: the player's input sources (the match screen's
    /// joystick, keys and gamepad) steer the player's car now, through TurnPlayerCar. When none of them
    /// steers, the match stops the turn for that step.
    Engine::Event<> ReadPlayerInput;
    /// What happens in the match, for every listener (the interface, sounds, statistics).
    MatchEvents& Events() const { return *events; }
    /// The record itself, for what may outlive the car that published on it (a flying rocket).
    const std::shared_ptr<MatchEvents>& EventsRecord() const { return events; }

private:
    std::shared_ptr<MatchEvents> events = std::make_shared<MatchEvents>();
};

} // namespace Tarvik::Core
