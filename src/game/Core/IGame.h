#pragma once
// What the field, the cars and the interface see of the match controller.

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Tarvik::UI
{
struct RacerInfo;
}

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

    /// A bot fell out while other bots remain (its name).
    Engine::Event<const std::string&> BotFallOut;
    /// The results table changed.
    Engine::Event<const std::vector<UI::RacerInfo>&> UpdateRaceResults;
};

} // namespace Tarvik::Core
