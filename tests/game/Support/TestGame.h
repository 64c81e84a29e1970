#pragma once
// A stand-in for the match controller, shared by the fixtures that drive the field, the cars or the
// interface without a match around them.

#include "game/Core/IGame.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvik::Core::Testing
{

/// The match as the field, the cars and the interface see it in tests: whether it is playing, the roster
/// and the views manager a fixture lends it, and a record of the steering, taps and ends it is asked for.
class TestGame : public IGame
{
public:
    /// Starts playing or not.
    explicit TestGame(bool playing = false) : playing(playing) {}

    /// The roster CarsManager() answers; it throws while none is lent.
    Core::CarsManager* roster = nullptr;
    /// The views manager CarsViewManager() answers; it throws while none is lent.
    Core::CarsViewManager* views = nullptr;
    /// What IsPlaying answers and SetIsPlaying changes.
    bool playing = false;
    /// The calls made to it, by name, in order ("TurnPlayerCar", "PlayerStopTurn", "TapOnScreen",
    /// "FinishGameForBots").
    std::vector<std::string> calls;
    /// The directions of the TurnPlayerCar calls, in order.
    std::vector<float> turns;

    Core::CarsManager& CarsManager() override
    {
        if (roster == nullptr)
        {
            throw std::logic_error("the test match has no roster");
        }
        return *roster;
    }
    bool IsPlaying() const override { return playing; }
    void SetIsPlaying(bool value) override { playing = value; }
    Core::CarsViewManager& CarsViewManager() override
    {
        if (views == nullptr)
        {
            throw std::logic_error("the test match has no car views");
        }
        return *views;
    }
    void TurnPlayerCar(float direction) override
    {
        turns.push_back(direction);
        calls.push_back("TurnPlayerCar");
    }
    void PlayerStopTurn() override { calls.push_back("PlayerStopTurn"); }
    void TapOnScreen() override { calls.push_back("TapOnScreen"); }
    void FinishGameForBots() override { calls.push_back("FinishGameForBots"); }
    bool PlayerHoldsBooster(PickUpType type) const override { return playerBoosters.count(type) > 0; }

    /// The boosters PlayerHoldsBooster says the player's car holds.
    std::set<PickUpType> playerBoosters;
};

} // namespace Tarvik::Core::Testing
