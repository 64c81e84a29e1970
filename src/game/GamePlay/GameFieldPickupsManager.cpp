#include "game/GamePlay/GameFieldPickupsManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/BonusesConfig.h"
#include "game/Configuration/FeaturesConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Field/Hexagon.h"
#include "game/Model/Player.h"

#include <spdlog/spdlog.h>

namespace Tarvik::GamePlay
{

GameFieldPickupsManager::GameFieldPickupsManager(Engine::Scene& scene,
                                                 const Configuration::BonusesConfig& bonusesConfig,
                                                 const Configuration::GameFieldConfig& gameFieldConfig,
                                                 const Configuration::FeaturesConfig& featuresConfig,
                                                 Model::Player& player)
    : scene(scene), bonusesConfig(bonusesConfig), gameFieldConfig(gameFieldConfig),
      featuresConfig(featuresConfig), player(player), pickUpContainer(scene.CreateObject("PickUpContainer"))
{
}

void GameFieldPickupsManager::SetHexagonsWithPickups(std::vector<Engine::Ref<Core::Hexagon>> value)
{
    hexagonsWithPickups = std::move(value);
}

void GameFieldPickupsManager::Enable()
{
    currentLevelPickUps =
        featuresConfig.GeneratePickUpsList(player.CurrentLevel, bonusesConfig.PickUpsData());
    if (currentLevelPickUps.empty())
    {
        return;
    }
    // After the level was lowered the cycle may point past a shorter list; it starts over then.
    if (currentPickUpIndex >= static_cast<std::int32_t>(currentLevelPickUps.size()))
    {
        currentPickUpIndex = 0;
    }
    for (const std::string& kind : currentLevelPickUps)
    {
        if (!scene.GetTemplates().Has(kind))
        {
            spdlog::error("[Field] No pickup template named '{}'; its spots stay empty", kind);
        }
    }
    pickUps.clear();
    for (std::size_t index = 0; index < hexagonsWithPickups.size(); ++index)
    {
        InstantiatePickUp(index);
        UpdateIndexes();
    }
    isEnabled = true;
}

void GameFieldPickupsManager::Disable()
{
    for (const auto& pickUp : pickUps)
    {
        if (pickUp)
        {
            scene.Destroy(*pickUp);
        }
    }
    pickUps.clear();
    isEnabled = false;
}

void GameFieldPickupsManager::Update()
{
    // Spots are refilled only after a pickup was collected; nothing on the field can be collected
    // yet, so there is no reload to count.
}

void GameFieldPickupsManager::InstantiatePickUp(std::size_t index)
{
    const std::string& kind = currentLevelPickUps[static_cast<std::size_t>(currentPickUpIndex)];
    const Core::Hexagon* hexagon = hexagonsWithPickups[index].Get();
    if (!hexagon || !scene.GetTemplates().Has(kind))
    {
        return;
    }
    const Engine::Vec3 tile = hexagon->GetTransform().Position();
    const Engine::Vec3& offset = bonusesConfig.Offset();
    // The field height rather than the tile's own height: a pickup stays in the air while its tile is down.
    const Engine::Vec3 position(tile.x + offset.x, gameFieldConfig.FieldHeight() + offset.y,
                                tile.z + offset.z);
    pickUps.emplace_back(scene.Instantiate(kind, position, Engine::Math::Identity(),
                                           pickUpContainer ? &pickUpContainer->GetTransform() : nullptr));
}

void GameFieldPickupsManager::UpdateIndexes()
{
    ++currentPickUpIndex;
    if (currentPickUpIndex >= static_cast<std::int32_t>(currentLevelPickUps.size()))
    {
        currentPickUpIndex = 0;
    }
}

} // namespace Tarvik::GamePlay
