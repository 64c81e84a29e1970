#pragma once
// Chooses skins and trails for the player and the bots, and applies the player's choices from the store
// to the standing player car. A plain object owned by the match controller.

#include <string>

namespace Tarvik::Configuration
{
class CarsConfig;
class GameConfig;
class TrailConfigObject;
} // namespace Tarvik::Configuration

namespace Tarvik::Core
{

class CarsManager;
class IMeta;

/// The car views manager.
class CarsViewManager
{
public:
    /// Reads the profile through meta and the player's car through carsManager.
    CarsViewManager(IMeta& meta, CarsManager& carsManager, const Configuration::GameConfig& gameConfig);

    /// The template of the player's selected skin.
    const std::string& GetPlayerCurrentSkinPrefab() const;
    /// The catalogue trail whose template is the player's selected trail, else the default trail.
    const Configuration::TrailConfigObject& GetPlayerCurrentTrail() const;
    /// A random catalogue trail for a bot that is neither the player car's trail nor the default trail;
    /// null when the catalogue has no such trail.
    const Configuration::TrailConfigObject* SelectTrail() const;
    /// Puts the skin on the player's car; an owned skin also becomes the selected one and is saved.
    void SetPlayerSkin(const std::string& skinName);
    /// Puts the catalogue's record of trailConfig on the player's car, plays the drifting show when
    /// showTrail, and selects and saves it when needSaveIfOwnedNewTrailOrSelectedOwnedOne.
    void SetPlayerTrail(const Configuration::TrailConfigObject& trailConfig,
                        bool needSaveIfOwnedNewTrailOrSelectedOwnedOne, bool showTrail);

private:
    IMeta& meta;
    const Configuration::GameConfig& gameConfig;
    const Configuration::CarsConfig& carsConfig;
    CarsManager& carsManager;
};

} // namespace Tarvik::Core
