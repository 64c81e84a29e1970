#pragma once
// The match controller: prepares each match (field, environment, player car, bots), starts it, turns the
// cars' contacts published on its events record into field changes and impulses, gives every car that drops
// out its place and coins, ends the player's match (out: lost; last car: won), keeps the bots racing after
// the player fell until one is left, hands the camera over to the bots and publishes the results table. It
// owns the match's events record (reached through IGame::Events) and the car sounds that listen to it. Built
// once by the application flow; lives as long as the scene.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/IGame.h"
#include "game/Model/GamePlace.h"
#include "game/Model/RacerInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
class Collider;
class Scene;
class SceneObject;
struct Collision;
} // namespace Engine

namespace Tarvik::Configuration
{
class AdsConfig;
class GameConfig;
class UIConfig;
struct LevelInfo;
} // namespace Tarvik::Configuration

namespace Tarvik::GamePlay
{
class GameFieldPickupsManager;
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

class CarSounds;
class FollowCamera;
class GameFieldManager;
class IMeta;

class Game : public IGame
{
public:
    /// Builds the pickups manager, the field, the roster, the views manager and the car sounds in scene,
    /// subscribes to the cars' contacts on the events record and to the camera, and generates the field
    /// (once per scene).
    Game(Engine::Scene& scene, IMeta& meta, const Configuration::GameConfig& config,
         FollowCamera& followCamera);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Before a match (menu): field reset, the level block's environment, a fresh player car, the camera on
    /// it.
    void Setup(const Configuration::LevelInfo& levelInfo);
    /// Pre-game: places the bots (more above the level threshold) and switches the player car's trail on.
    /// currentLevel is not used; the level is read from the profile.
    void StartGame(std::int32_t matchesCount, std::int32_t currentLevel);
    /// The match begins: cars move, field and pickups start, the engine sound plays.
    void Start();
    /// Per-frame tick (frame phase): the delayed last-bot row, the tiles, the pickups.
    void Update();
    /// One physics step of the match (see the order in Game.cpp): every car's controls are written, then
    /// every car steps. Called by the flow in its FixedUpdate; the cars do not step on their own.
    void FixedUpdate();

    // IGame: the roster, the running flag, the views manager, steering, jumping, the end for the bots.
    Core::CarsManager& CarsManager() override { return *carsManager; }
    bool IsPlaying() const override { return isPlaying; }
    void SetIsPlaying(bool value) override { isPlaying = value; }
    Core::CarsViewManager& CarsViewManager() override { return *carsViewManager; }
    void TurnPlayerCar(float direction) override;
    void PlayerStopTurn() override;
    void TapOnScreen() override;
    void FinishGameForBots() override;
    bool PlayerHoldsBooster(PickUpType type) const override;

    /// A rewarded gloves booster for the player's car (nothing without a car); gamePlace is not used.
    void GivePlayerGlovesBooster(Model::GamePlace gamePlace, const Bonuses::PickUpInfo& pickUp);
    /// A rewarded rocket booster for the player's car (nothing without a car); gamePlace is not used.
    void GivePlayerRocketBooster(Model::GamePlace gamePlace, const Bonuses::PickUpInfo& pickUp);
    /// Plays the win effect on the player's car.
    void SpawnEndGameVFX();

    /// The prizes record.
    const Configuration::AdsConfig& AdsConfig() const;
    /// The interface record.
    const Configuration::UIConfig& UIConfig() const;
    /// Seconds since start at which the match started.
    float StartLevelTime() const { return startLevelTime; }
    /// The results table of the current match, in the order cars dropped out (winner last).
    const std::vector<Model::RacerInfo>& OutOfPlayCars() const { return outOfPlayCars; }
    /// The field.
    Core::GameFieldManager& GameFieldManager() const { return *gameFieldManager; }
    /// The field pickups.
    GamePlay::GameFieldPickupsManager& GameFieldPickupsManager() const { return *gameFieldPickupsManager; }

    /// Height above the winner at which the win effect appears, world units: about its roof, so that the
    /// burst surrounds the car rather than hanging ahead of it in the camera's view.
    static constexpr float WIN_EFFECT_HEIGHT = 1.0f;
    /// Lifetime of the win effect.
    static constexpr float WIN_EFFECT_LIFETIME = 3.0f; ///< seconds

private:
    void CarOnFallOut(Cars::Car& car);
    /// A bot's part of a fall-out; false when the table update is already done (the player still races).
    bool BotOnFallOut(Cars::Car& car);
    void OnCarHitHexagon(Cars::Car& car, const Engine::Collision& collision);
    void OnCarHitTrampoline(Cars::Car& car, Engine::Collider& collider, Engine::Vec3 hitNormal);
    void OnCarTouchedHexagon(Engine::SceneObject& hexagon);
    void FinishGame(bool win);
    /// Every car of the roster steps once: the player's car, then the bots in roster order.
    void StepCars();
    void UpdateResultsTable();
    void CameraChaseFirstAliveBot();
    void PlayWinEffect(const Cars::Car& winner);
    std::int32_t Prize(std::int32_t place) const;
    float Now() const;

    Engine::Scene& scene;
    IMeta& meta;
    const Configuration::GameConfig& config;
    std::vector<Model::RacerInfo> outOfPlayCars;
    Engine::Ref<FollowCamera> followCamera;
    Engine::Subscription<> cameraSubscription;
    std::unique_ptr<GamePlay::GameFieldPickupsManager> gameFieldPickupsManager;
    std::unique_ptr<Core::GameFieldManager> gameFieldManager;
    std::unique_ptr<Core::CarsManager> carsManager;
    std::vector<Engine::Ref<Cars::Car>> steppingCars; ///< the cars of the last physics step, in step order
    std::unique_ptr<Core::CarsViewManager> carsViewManager;
    std::unique_ptr<CarSounds> carSounds;
    Engine::Subscription<Cars::Car&> fallOutSubscription;
    Engine::Subscription<Cars::Car&, const Engine::Collision&> hitHexagonSubscription;
    Engine::Subscription<Cars::Car&, Engine::Collider&, Engine::Vec3> hitTrampolineSubscription;
    Engine::Subscription<Engine::SceneObject&> touchedHexagonSubscription;
    float startLevelTime = 0;
    bool playerDead = false;
    float updateRaceResultsTimer = 0;
    bool waitForDelayedResultsUpdate = false;
    bool isPlaying = false;
};

} // namespace Tarvik::Core
