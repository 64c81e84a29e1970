#include "game/GamePlay/GameFieldPickupsManager.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Common/EffectPool.h"
#include "game/Configuration/BonusesConfig.h"
#include "game/Configuration/FeaturesConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/GamePlay/PickUp.h"
#include "game/GamePlay/PickUpTimer.h"
#include "game/Model/Player.h"

#include <spdlog/spdlog.h>

#include <algorithm>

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

GameFieldPickupsManager::~GameFieldPickupsManager() = default;

void GameFieldPickupsManager::SetHexagonsWithPickups(std::vector<Engine::Ref<Engine::Component>> value)
{
    hexagonsWithPickups = std::move(value);
}

void GameFieldPickupsManager::Enable()
{
    // A second enabling without a disabling in between would leave the first set on the field, unowned.
    if (isEnabled)
    {
        Disable();
    }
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
    pickUpTimers.clear();
    pickedUpSubscriptions.clear();
    // One entry per spot, replaced by each refill, so neither list grows through a match.
    pickUps.resize(hexagonsWithPickups.size());
    pickedUpSubscriptions.resize(hexagonsWithPickups.size());
    for (std::size_t index = 0; index < hexagonsWithPickups.size(); ++index)
    {
        InstantiatePickUp(index);
        auto timer =
            std::make_unique<Core::PickUpTimer>(bonusesConfig.ReloadTime(), static_cast<std::int32_t>(index));
        timer->ReloadFinished.Add([this](Core::PickUpTimer& finished) { CreateNextPickUp(finished); });
        pickUpTimers.push_back(std::move(timer));
        UpdateIndexes();
    }
    isEnabled = true;
}

void GameFieldPickupsManager::Disable()
{
    pickUpTimers.clear();
    pickedUpSubscriptions.clear();
    // Destroyed in the order they were made, which the physics world's reuse of freed slots (and so the
    // next match) depends on: the spots are ordered by the ids of the pickups standing on them.
    std::sort(pickUps.begin(), pickUps.end(),
              [](const Engine::Ref<Engine::SceneObject>& a, const Engine::Ref<Engine::SceneObject>& b)
              { return (a ? a->Id() : 0) < (b ? b->Id() : 0); });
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
    if (!isEnabled)
    {
        return;
    }
    const float deltaTime = scene.GetTime().DeltaTime();
    for (const auto& timer : pickUpTimers)
    {
        timer->Update(deltaTime);
    }
}

void GameFieldPickupsManager::InstantiatePickUp(std::size_t index)
{
    const std::string& kind = currentLevelPickUps[static_cast<std::size_t>(currentPickUpIndex)];
    const Engine::Component* hexagon = hexagonsWithPickups[index].Get();
    if (!hexagon || !scene.GetTemplates().Has(kind))
    {
        return;
    }
    const Engine::Vec3 tile = hexagon->GetTransform().Position();
    const Engine::Vec3& offset = bonusesConfig.Offset();
    // The field height rather than the tile's own height: a pickup stays in the air while its tile is down.
    const Engine::Vec3 position(tile.x + offset.x, gameFieldConfig.FieldHeight() + offset.y,
                                tile.z + offset.z);
    Engine::SceneObject& object =
        scene.Instantiate(kind, position, Engine::Math::Identity(),
                          pickUpContainer ? &pickUpContainer->GetTransform() : nullptr);
    pickUps[index] = Engine::Ref<Engine::SceneObject>(object);
    if (auto* pickUp = object.GetComponent<PickUp>())
    {
        pickUp->Setup(static_cast<std::int32_t>(index));
        // Every spot may show its pickup's effect at once: the pool is sized for that when the field
        // fills, so that collecting builds none mid-match.
        if (!isEnabled && !pickUp->EffectTemplate().empty())
        {
            Common::EffectPool::Of(scene).Prepare(pickUp->EffectTemplate(), hexagonsWithPickups.size());
        }
        pickedUpSubscriptions[index] =
            Engine::Subscription<PickUp&>(pickUp->PickedUp, [this](PickUp& picked) { OnPickedUp(picked); });
    }
    else
    {
        spdlog::error("[Field] The pickup template '{}' has no PickUp; its spot is never refilled", kind);
    }
}

void GameFieldPickupsManager::UpdateIndexes()
{
    ++currentPickUpIndex;
    if (currentPickUpIndex >= static_cast<std::int32_t>(currentLevelPickUps.size()))
    {
        currentPickUpIndex = 0;
    }
}

void GameFieldPickupsManager::OnPickedUp(PickUp& pickUp)
{
    const auto spot = static_cast<std::size_t>(pickUp.Index());
    if (spot < pickUpTimers.size())
    {
        pickUpTimers[spot]->Start();
    }
}

void GameFieldPickupsManager::CreateNextPickUp(Core::PickUpTimer& timer)
{
    InstantiatePickUp(static_cast<std::size_t>(timer.Index()));
    UpdateIndexes();
}

} // namespace Tarvik::GamePlay
