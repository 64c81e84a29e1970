#pragma once
// The roster of one match: the player's car and the bots. It builds the cars from the catalogue's car
// templates, places them on the start circle, hands out starting boosters, turns each car's physics
// notifications into four roster events, decides once per physics step which bots still drive actively and
// destroys cars that are out. A plain object owned by the match controller for the life of the scene.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/Bonuses/PickUpType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Collider;
class Scene;
class SceneObject;
class Transform;
struct Collision;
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
}

namespace Tarvik::Core::Cars
{
class BotCar;
class Car;
} // namespace Tarvik::Core::Cars

namespace Tarvik::Core
{

class IFieldSizeProvider;
class IGame;
class IMeta;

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
    /// Builds botsCount bots (at most 158) on the start circle with names, trails, skins and starting
    /// boosters; their targets later spread over botTargetSpawnFieldPercent of the field.
    void SetupBots(std::int32_t botsCount, float botTargetSpawnFieldPercent);
    /// The match begins at startLevelTime (seconds since start): every car starts moving.
    void Start(float startLevelTime);
    /// Once per physics step: steers every bot; one more bot from the end of the list turns passive every
    /// botKillPeriod seconds.
    void FixedUpdate();
    /// Stops the player's car (the player won).
    void StopPlayerCar();
    /// Stops the first bot and deletes its trails; the bot list must not be empty.
    void StopFirstBot();
    /// Unsubscribes, disposes the car's trails and destroys it; a bot also leaves the list.
    void DisposeCar(Cars::Car& car);
    /// Disposes every bot, last to first.
    void DisposeAllBots();
    /// Grants a rocket booster from the pickup to the player's car.
    void GivePlayerRocketBooster(const Bonuses::PickUpInfo& pickUp);
    /// Grants a rocket booster from the pickup: more shots for a launcher it already holds, or a new
    /// launcher.
    void GiveCarRocketBooster(Cars::Car& car, const Bonuses::PickUpInfo& pickUp, bool isPlayer);

    /// The hint template shown for a pickup type; std::out_of_range "{type} type is currently not supported"
    /// when the hints configuration has no entry for it.
    const std::string& GetHintByType(PickUpType type) const;
    /// Shows the hint template over the car (at its position plus the configured offset, unparented and
    /// unrotated) with the pickup's value.
    void CreateHint(const std::string& hintTemplate, const Cars::Car& car, float value);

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

    /// A car's body touched a trampoline: (car, the trampoline's collider, the first contact normal).
    Engine::Event<Cars::Car&, Engine::Collider&, Engine::Vec3> CarHitTrampoline;
    /// A car's body touched the ground: the car is out.
    Engine::Event<Cars::Car&> CarFallOut;
    /// A car's body collided with a tile.
    Engine::Event<Cars::Car&, const Engine::Collision&> CarHitHexagon;
    /// A car's trigger entered a tile (the tile's object).
    Engine::Event<Engine::SceneObject&> CarTouchedHexagon;

private:
    struct CarSubscriptions;

    void Subscribe(Cars::Car& car);
    void OnPickedUpCoins(Cars::Car& car, const Bonuses::PickUpInfo& pickUp);
    void OnPickedUpRockets(Cars::Car& car, const Bonuses::PickUpInfo& pickUp);
    void OnPickedUpGloves(Cars::Car& car, const Bonuses::PickUpInfo& pickUp);
    void ShowHint(Cars::Car& car, const Bonuses::PickUpInfo& pickUp);
    Cars::BotCar& CreateBot(std::int32_t index, float angle, const std::vector<std::int32_t>& names,
                            const std::vector<std::int32_t>& glovesCandidates, std::int32_t& trailsGiven,
                            float botTargetSpawnFieldPercent);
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
    Engine::Ref<Engine::SceneObject> carsContainer;
    Engine::Ref<Cars::Car> playerCar;
    float startLevelTime = 0.0f;
    std::int32_t totalBotsCount = 0;
    std::vector<std::unique_ptr<CarSubscriptions>> subscriptions;
};

} // namespace Tarvik::Core
