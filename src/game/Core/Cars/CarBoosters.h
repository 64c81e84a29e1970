#pragma once
// A car's boosters: the coins collected in this match, the gloves booster and the rocket booster with
// their kind, remaining time or count and the radial bars over the car. The car calls Update every frame
// (Update phase).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Core/Cars/GlovesAura.h"
#include "game/GamePlay/BoosterType.h"
#include "game/GamePlay/PickUpInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
class Collider;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class GameConfig;
class GlovesConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Core::Bonuses
{
class RocketLauncher;
}

namespace Tarvik::Core::Cars
{

class Car;
class IBoosterBar;

/// One car's booster state; built by Car::Setup. What the car collects and receives is published on the
/// car's events record (PickUpCollected, PickedUpCoins/Rockets/Gloves, BoosterGranted, BoosterEnded).
class CarBoosters
{
public:
    /// No boosters and no coins; applies the starting pickup (may be null), then hides both bars and starts
    /// collecting the pickups the car's trigger enters (after the physics step).
    CarBoosters(Car& car, const Configuration::GameConfig& gameConfig, const Bonuses::PickUpInfo* pickUp);
    ~CarBoosters();
    CarBoosters(const CarBoosters&) = delete;
    CarBoosters& operator=(const CarBoosters&) = delete;

    /// The car holds gloves.
    bool HasGloves() const { return glovesAura.has_value(); }
    /// The car holds a rocket launcher.
    bool HasRocket() const { return static_cast<bool>(rocketLauncher); }
    /// Kind of the current rockets.
    Bonuses::BoosterType RocketType() const { return rocketType; }
    /// Kind of the current gloves.
    Bonuses::BoosterType GlovesType() const { return glovesType; }
    /// Scale of the gloves punch (0 without gloves).
    float GlovesForwardPunchForce() const;
    /// Upward part of the gloves punch, before scaling (0 without gloves).
    float GlovesUpPunchForce() const;
    /// Coins picked up in this match.
    std::int32_t CoinsCollected() const { return coinsCollected; }
    /// Gloves duration in seconds of the current timed gloves.
    float GlovesCount() const { return glovesCount; }
    /// Shots left of the current timed rockets.
    std::int32_t RocketsCount() const { return rocketsCount; }
    /// The gloves ring, or null.
    const Core::GlovesAura* Aura() const { return glovesAura ? &*glovesAura : nullptr; }
    /// The rocket launcher, or null.
    Bonuses::RocketLauncher* Launcher() const { return rocketLauncher.Get(); }

    /// Applies a pickup by its kind: coins are counted, gloves granted, rockets published (the match's
    /// rocket grants answer them). std::out_of_range for an unknown kind.
    void GetSomePickUp(const Bonuses::PickUpInfo& pickUp);
    /// Grants gloves, or adds time to timed gloves, or replaces timed gloves by unlimited ones.
    void TryGetGloves(const Bonuses::PickUpInfo& pickUp);
    /// Puts on gloves (a ring already held is taken off first); timed gloves show their bar.
    void AddGlovesBooster(const Configuration::GlovesConfig& config, const Bonuses::PickUpInfo& pickUp);
    /// Adds seconds to timed gloves.
    void IncreaseGlovesCount(float value);
    /// Takes the gloves off.
    void ResetGloves();

    /// Mounts a launcher holding the pickup's rockets.
    void AddRocketBooster(Bonuses::RocketLauncher& gun, const Bonuses::PickUpInfo& pickUp);
    /// Adds shots to timed rockets.
    void IncreaseRocketsCount(std::int32_t value);
    /// Removes the launcher.
    void ResetRockets();
    /// The cars this car's rockets may aim at.
    void SetupRocketTargets(std::vector<Engine::Ref<Car>> targets);
    /// Gives the launcher, if any, the target list.
    void SetupRocketLauncher();
    /// The cars this car's rockets may aim at.
    const std::vector<Engine::Ref<Car>>& RocketTargets() const { return rocketTargets; }

    /// Every frame: spins and times the gloves; fires rockets while the race runs.
    void Update();

private:
    void OnRocketLaunched();
    void OnTriggerEnter(Engine::Collider& other);
    static void ShowBar(Engine::SceneObject* bar, bool visible);
    static IBoosterBar* Bar(Engine::SceneObject* bar);

    Car& car;
    const Configuration::GameConfig& gameConfig;
    Engine::Transform& carTransform;
    std::optional<Core::GlovesAura> glovesAura;
    /// The last ring taken off, hidden on the car for the next gloves of the same settings.
    Engine::Ref<Engine::SceneObject> spareGlovesRing;
    const Configuration::GlovesConfig* spareGlovesConfig = nullptr; ///< the settings of spareGlovesRing
    Engine::Ref<Bonuses::RocketLauncher> rocketLauncher;
    Bonuses::BoosterType glovesType = Bonuses::BoosterType::Unlimited;
    float glovesTimer = 0.0f;
    float glovesCount = 0.0f;
    Bonuses::BoosterType rocketType = Bonuses::BoosterType::Unlimited;
    std::int32_t rocketsCount = 0;
    std::vector<Engine::Ref<Car>> rocketTargets;
    std::int32_t coinsCollected = 0;
    Engine::Subscription<> rocketLaunchedSubscription;
    Engine::Subscription<Engine::Collider&> triggerEnterSubscription;
};

} // namespace Tarvik::Core::Cars
