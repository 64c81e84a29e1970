#pragma once
// The roster of one match: the player's car and the bots. It builds the cars from the catalogue's car
// templates, places them on the start circle, hands out starting boosters, takes each car into the match
// (from then on the car publishes on the match's events record), decides once per physics step which bots
// still drive actively and destroys cars that are out. A plain object owned by the match controller for the
// life of the scene.

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Scene;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class BotsConfig;
class CarsConfig;
class GameConfig;
class GameFieldConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Core::Bonuses
{
struct PickUpInfo;
class RocketGrants;
} // namespace Tarvik::Core::Bonuses

namespace Tarvik::Core::Cars
{
class BotCar;
class Car;
} // namespace Tarvik::Core::Cars

namespace Tarvik::Core
{

class BotLoadouts;
class IFieldSizeProvider;
class IGame;
class IMeta;
struct MatchEvents;

/// The car roster.
class CarsManager
{
public:
    /// Keeps the collaborators and creates the "Cars container" object at the origin. gameFieldManager is
    /// the field, given to the bots as their field size.
    CarsManager(Engine::Scene& scene, IGame& game, IMeta& meta, const Configuration::GameConfig& gameConfig,
                const IFieldSizeProvider& gameFieldManager);
    ~CarsManager();
    CarsManager(const CarsManager&) = delete;
    CarsManager& operator=(const CarsManager&) = delete;

    /// Builds a fresh player car (disposing the old one) with the player's skin and trail, standing at
    /// (0, fieldHeight, -botsSpawnRadius) facing the centre.
    void SetupPlayerCar();
    /// Builds botsCount bots (at most 158) on the start circle with the names, trails, skins and starting
    /// boosters BotLoadouts picks; their targets later spread over botTargetSpawnFieldPercent of the field.
    void SetupBots(std::int32_t botsCount, float botTargetSpawnFieldPercent);
    /// The match begins at startLevelTime (seconds since start): every car starts moving.
    void Start(float startLevelTime);
    /// Once per physics step, before the cars step: every bot's brain writes its controls; one more bot
    /// from the end of the list turns passive every botKillPeriod seconds.
    void FixedUpdate();
    /// Stops the player's car (the player won).
    void StopPlayerCar();
    /// Stops the first bot and deletes its trails; the bot list must not be empty.
    void StopFirstBot();
    /// Lets the car go from the match (it no longer publishes on the match's record), disposes its trails
    /// and destroys it; a bot also leaves the list.
    void DisposeCar(Cars::Car& car);
    /// Disposes every bot, last to first.
    void DisposeAllBots();
    /// Grants a rocket booster from the pickup to the player's car.
    void GivePlayerRocketBooster(const Bonuses::PickUpInfo& pickUp);
    /// Grants a rocket booster from the pickup: more shots for a launcher it already holds, or a new
    /// launcher (see Bonuses::RocketGrants, which also answers the rockets the cars pick up).
    void GiveCarRocketBooster(Cars::Car& car, const Bonuses::PickUpInfo& pickUp, bool isPlayer);

    /// The player's car, or null.
    Cars::Car* PlayerCar() const;
    /// The player car's transform, or null.
    Engine::Transform* PlayerTransform() const;
    /// The container cars are built under and launched rockets move under.
    Engine::Transform& CarsContainer() const;
    /// Live bots.
    std::int32_t BotsCount() const { return static_cast<std::int32_t>(bots.size()); }
    /// The bot list exists (always, once the roster is built).
    bool BotsListIsNotNull() const { return true; }

    /// True when car is the player's.
    bool IsPlayerCar(const Cars::Car& car) const;
    /// The bot at index; std::out_of_range outside 0 .. BotsCount() - 1.
    Cars::BotCar& GetBot(std::int32_t index) const;
    /// The bot at index 0; the list must not be empty.
    Cars::BotCar& GetFirstBot() const;
    /// The bots whose world z is strictly greater than carZ, in list order.
    std::vector<Cars::BotCar*> GetBotsWithPositionGreaterThan(float carZ) const;

private:
    void TakeIntoMatch(Cars::Car& car);
    Cars::BotCar& CreateBot(std::int32_t index, float angle, float botTargetSpawnFieldPercent);
    void GiveStartingRockets();

    Engine::Scene& scene;
    const Configuration::GameConfig& gameConfig;
    const Configuration::GameFieldConfig& gameFieldConfig;
    const Configuration::BotsConfig& botsConfig;
    const IFieldSizeProvider& gameFieldManager;
    IGame& game;
    IMeta& meta;
    const Configuration::CarsConfig& carsConfig;
    float botKillPeriod;
    std::vector<Engine::Ref<Cars::BotCar>> bots;
    std::vector<Engine::Ref<Cars::BotCar>> steeringSnapshot; ///< the bots of the last steering pass
    Engine::Ref<Engine::SceneObject> carsContainer;
    Engine::Ref<Cars::Car> playerCar;
    float startLevelTime = 0.0f;
    std::int32_t totalBotsCount = 0;
    std::unique_ptr<Bonuses::RocketGrants> rocketGrants;
    std::unique_ptr<BotLoadouts> loadouts;
    /// The record every disposed car publishes on, which nobody reads: one for all of them, as a car
    /// falling out should not cost a whole new record.
    std::shared_ptr<MatchEvents> disposedCarsEvents;
};

} // namespace Tarvik::Core
