/*
 * Turns the names saved in the player's profile into skins and trails from the catalogue, draws
 * trails for bots, and applies a new choice to the player's car. Trails are compared by template
 * name, both when the saved one is looked up and when a bot's is drawn. The two setters work
 * without a player car too: the profile part still runs, and the next car built from the profile
 * shows the choice.
 */
#include "game/Core/CarsViewManager.h"

#include "engine/core/Random.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/Cars/CarViewController.h"
#include "game/Core/CarsManager.h"
#include "game/Core/IMeta.h"
#include "game/Model/Player.h"

#include <algorithm>

namespace Tarvik::Core
{

CarsViewManager::CarsViewManager(IMeta& flow, CarsManager& roster, const Configuration::GameConfig& config)
    : meta(flow), gameConfig(config), carsConfig(config.CarsConfig()), carsManager(roster)
{
}

const std::string& CarsViewManager::GetPlayerCurrentSkinPrefab() const
{
    return carsConfig.GetCarSkin(meta.Player().Skin);
}

const Configuration::TrailConfigObject& CarsViewManager::GetPlayerCurrentTrail() const
{
    const std::string& selected = meta.Player().Trail;
    for (const auto& trail : carsConfig.Trails())
    {
        if (trail.Trail() == selected)
        {
            return trail;
        }
    }
    return carsConfig.DefaultTrail();
}

const Configuration::TrailConfigObject* CarsViewManager::SelectTrail() const
{
    // Trails are told apart by their template name, their identity everywhere.
    const Cars::Car* player = carsManager.PlayerCar();
    // With no player car, or a car without a trail, only the default trail is ruled out.
    const Configuration::TrailConfigObject* playerTrail = player ? player->Trails().TrailConfig() : nullptr;
    const auto eligible = [&](const Configuration::TrailConfigObject& trail)
    {
        return trail.Trail() != carsConfig.DefaultTrail().Trail() &&
               (!playerTrail || trail.Trail() != playerTrail->Trail());
    };
    const auto& trails = carsConfig.Trails();
    // Without a single eligible trail the draw below would never end: that bot goes without a trail.
    if (std::none_of(trails.begin(), trails.end(), eligible))
    {
        return nullptr;
    }
    auto& random = Engine::Random::Shared();
    while (true)
    {
        // Drawing from the whole list and trying again keeps the eligible trails equally likely:
        // with 5 trails of which 3 are eligible, each has a chance of one in three. The number of
        // draws varies, and each advances the shared random sequence.
        const auto& trail =
            trails[static_cast<std::size_t>(random.Range(0, static_cast<int>(trails.size())))];
        if (eligible(trail))
        {
            return &trail;
        }
    }
}

void CarsViewManager::SetPlayerSkin(const std::string& skinName)
{
    const std::string& skin = carsConfig.GetCarSkin(skinName);
    if (Cars::Car* player = carsManager.PlayerCar())
    {
        player->CarViewController().SetupSkin(skin);
    }
    Model::Player& profile = meta.Player();
    const auto& owned = profile.OpenSkins;
    // A skin that is not owned is shown on the car but leaves the profile untouched. What is saved
    // is the skin's name, not its template, because GetPlayerCurrentSkinPrefab looks the name up
    // again.
    if (std::find(owned.begin(), owned.end(), skinName) != owned.end())
    {
        profile.Skin = skinName;
        profile.Save();
    }
}

void CarsViewManager::SetPlayerTrail(const Configuration::TrailConfigObject& trailConfig,
                                     bool needSaveIfOwnedNewTrailOrSelectedOwnedOne, bool showTrail)
{
    const Configuration::TrailConfigObject& trail = carsConfig.GetCarTrails(trailConfig);
    if (Cars::Car* player = carsManager.PlayerCar())
    {
        player->Trails().Setup(&trail);
        if (showTrail)
        {
            player->Trails().ShowTrail();
        }
    }
    // Ownership is not checked here, unlike in SetPlayerSkin; the caller decides through this
    // flag.
    if (needSaveIfOwnedNewTrailOrSelectedOwnedOne)
    {
        Model::Player& profile = meta.Player();
        profile.Trail = trail.Trail();
        profile.Save();
    }
}

} // namespace Tarvik::Core
