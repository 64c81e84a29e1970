#pragma once
// What the field, the cars and the interface see of the match controller.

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
    /// Steering from the match screen, -1 (left) .. 1 (right); acts whenever a player car exists.
    virtual void TurnPlayerCar(float direction) = 0;
    /// Steering released; acts while the match is playing.
    virtual void PlayerStopTurn() = 0;
    /// A tap: jump, while the match is playing.
    virtual void TapOnScreen() = 0;
    /// Ends the match for the remaining bots.
    virtual void FinishGameForBots() = 0;

    /// What happens in the match, for every listener (the interface, sounds, statistics).
    MatchEvents& Events() const { return *events; }
    /// The record itself, for what may outlive the car that published on it (a flying rocket).
    const std::shared_ptr<MatchEvents>& EventsRecord() const { return events; }

private:
    std::shared_ptr<MatchEvents> events = std::make_shared<MatchEvents>();
};

} // namespace Tarvik::Core
