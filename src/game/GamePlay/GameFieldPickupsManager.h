#pragma once
// The pickups that hover above a fixed set of field tiles during a match: which tiles carry them, which
// kinds the current level unlocks, the cycle of kinds from spot to spot and the reload of collected spots.
// Owned by the match controller, which drives it from its per-frame tick.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Component;
class Scene;
class SceneObject;
} // namespace Engine

namespace Tarvik::Configuration
{
class BonusesConfig;
class FeaturesConfig;
class GameFieldConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::Model
{
class Player;
}

namespace Tarvik::Core
{
class PickUpTimer;
}

namespace Tarvik::GamePlay
{

class PickUp;

/// Places, refills and removes the field pickups.
class GameFieldPickupsManager
{
public:
    /// Creates the "PickUpContainer" object in scene; the manager starts disabled.
    GameFieldPickupsManager(Engine::Scene& scene, const Configuration::BonusesConfig& bonusesConfig,
                            const Configuration::GameFieldConfig& gameFieldConfig,
                            const Configuration::FeaturesConfig& featuresConfig, Model::Player& player);
    ~GameFieldPickupsManager();
    GameFieldPickupsManager(const GameFieldPickupsManager&) = delete;
    GameFieldPickupsManager& operator=(const GameFieldPickupsManager&) = delete;

    /// The tiles that carry pickups, one per spot, in spot order (set by the field generation). Only a
    /// tile's position is read, so any component of the tile's object will do; the field hands its tiles.
    const std::vector<Engine::Ref<Engine::Component>>& HexagonsWithPickups() const
    {
        return hexagonsWithPickups;
    }
    /// Replaces the spots (field generation).
    void SetHexagonsWithPickups(std::vector<Engine::Ref<Engine::Component>> value);

    /// Match start: places a pickup on every spot, each with a stopped reload timer, when the player's
    /// level unlocks at least one kind; otherwise the manager stays disabled.
    void Enable();
    /// Clears the reload timers, removes every pickup still on the field and disables the manager.
    void Disable();
    /// True between a successful Enable and Disable.
    bool Enabled() const { return isEnabled; }
    /// Per-frame tick of the match controller (frame phase): advances the reload timers by the frame time;
    /// a spot whose reload is over gets the next kind of the cycle.
    void Update();

    /// The pickup templates of the current level, in cycle order (as of the last Enable).
    const std::vector<std::string>& CurrentLevelPickUps() const { return currentLevelPickUps; }
    /// Position in the cycle of kinds; never reset after construction.
    std::int32_t CurrentPickUpIndex() const { return currentPickUpIndex; }
    /// The pickup of each spot, in spot order (null while the spot reloads; empty while disabled).
    const std::vector<Engine::Ref<Engine::SceneObject>>& PickUps() const { return pickUps; }
    /// The parent of all pickups.
    Engine::SceneObject* PickUpContainer() const { return pickUpContainer.Get(); }
    /// One reload timer per spot, in spot order (empty while disabled).
    const std::vector<std::unique_ptr<Core::PickUpTimer>>& PickUpTimers() const { return pickUpTimers; }

private:
    void InstantiatePickUp(std::size_t index);
    void UpdateIndexes();
    void OnPickedUp(PickUp& pickUp);
    void CreateNextPickUp(Core::PickUpTimer& timer);

    Engine::Scene& scene;
    const Configuration::BonusesConfig& bonusesConfig;
    const Configuration::GameFieldConfig& gameFieldConfig;
    const Configuration::FeaturesConfig& featuresConfig;
    Model::Player& player;
    std::vector<Engine::Ref<Engine::Component>> hexagonsWithPickups;
    std::vector<Engine::Ref<Engine::SceneObject>> pickUps;
    std::vector<std::unique_ptr<Core::PickUpTimer>> pickUpTimers;
    std::vector<Engine::Subscription<PickUp&>> pickedUpSubscriptions; ///< one per spot, of its pickup
    std::int32_t currentPickUpIndex = 0;
    bool isEnabled = false;
    Engine::Ref<Engine::SceneObject> pickUpContainer;
    std::vector<std::string> currentLevelPickUps;
};

} // namespace Tarvik::GamePlay
