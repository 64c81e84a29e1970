#pragma once
// Keyboard and gamepad control of the player's car on desktop, plus the testers' cheat keys. The car is
// steered through the same calls the match screen's joystick makes, when the match reads the player's
// input: A/D or the arrow keys or the left stick turn it, Space or the gamepad's south button jump. With
// cheats allowed, M adds 1000 coins, N puts on the next ordinary skin and W wins the running match on the
// spot. Reads the scene's Engine::Input.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine
{
class Input;
}
namespace Tarvik::Configuration
{
class CarsConfig;
class GameConfig;
} // namespace Tarvik::Configuration
namespace Tarvik::Core
{
class Game;
class IMeta;
} // namespace Tarvik::Core

namespace Tarvik::Debug
{

class GameCheats : public Engine::Component
{
public:
    /// Coins the M key adds.
    static constexpr int CHEAT_COINS = 1000;

    /// Cheats for this match controller and flow; create it once the match controller exists. Cheat keys
    /// work in debug builds until SetCheatsAllowed(false); release builds need SetCheatsAllowed(true).
    GameCheats(Core::Game& game, Core::IMeta& meta, const Configuration::GameConfig& gameConfig);

    /// Lets M, N and W act (steering and jumping always work).
    void SetCheatsAllowed(bool allowed) { cheatsAllowed = allowed; }
    /// Whether M, N and W act.
    bool CheatsAllowed() const { return cheatsAllowed; }

    /// The frame's key presses, in this order: M (coins), N (next skin), and while the match runs W
    /// (instant win) and the jump. Runs in Update, in the frame's update phase.
    void CheckForInput();

protected:
    /// Update: CheckForInput.
    void Update() override;
    /// Listens for the match reading the player's input.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

private:
    /// While the match runs, the held keys or the stick steer the player's car this physics step.
    void OnReadPlayerInput();
    const Engine::Input* GetInput() const;
    float SteeringInput(const Engine::Input& input) const;
    void NextSkin();
    void InstantWin();

    Core::Game& game;
    Core::IMeta& meta;
    const Configuration::CarsConfig& carsConfig;
    bool cheatsAllowed;
    Engine::Subscription<> readPlayerInputSubscription;
};

} // namespace Tarvik::Debug
