#include "game/UI/RacersTable.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/UI/Common/RacerPlateView.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

void RacersTable::Setup(const std::vector<Model::RacerInfo>& racers, std::int32_t playerPlace)
{
    Engine::SceneObject* layout = settings.platesLayout.Get();
    if (layout == nullptr)
    {
        spdlog::error("[UI] RacersTable '{}' has no plates layout.", GetSceneObject().Name());
        return;
    }
    Engine::Transform& rows = layout->GetTransform();
    // Destruction waits for the end of the frame; hidden at once, the old rows leave the layout now.
    for (int i = rows.ChildCount() - 1; i >= 0; --i)
    {
        Engine::SceneObject& row = rows.GetChild(i).GetSceneObject();
        row.SetActive(false);
        GetScene().Destroy(row);
    }
    playerPlate.Reset();
    for (auto it = racers.rbegin(); it != racers.rend(); ++it)
    {
        AddRacer(*it, it->Place == playerPlace);
    }
}

void RacersTable::AddRacer(const Model::RacerInfo& racer, bool isPlayer)
{
    Engine::SceneObject& row =
        GetScene().Instantiate(settings.platePrefab, &settings.platesLayout->GetTransform());
    auto* plate = row.GetComponent<Common::RacerPlateView>();
    if (plate == nullptr)
    {
        spdlog::error("[UI] The row template '{}' has no RacerPlateView.", settings.platePrefab);
        return;
    }
    plate->Setup(racer, isPlayer);
    if (isPlayer)
    {
        playerPlate = plate;
    }
}

void RacersTable::UpdatePlayerPlateCoins(std::int32_t amount)
{
    if (Common::RacerPlateView* plate = playerPlate.Get())
    {
        plate->UpdateCoins(amount);
        return;
    }
    spdlog::error("[UI] RacersTable '{}' has no player row to update.", GetSceneObject().Name());
}

std::vector<Common::RacerPlateView*> RacersTable::Plates() const
{
    std::vector<Common::RacerPlateView*> plates;
    const Engine::SceneObject* layout = settings.platesLayout.Get();
    if (layout == nullptr)
    {
        return plates;
    }
    for (const Engine::Transform* child : layout->GetTransform().Children())
    {
        const Engine::SceneObject& row = child->GetSceneObject();
        if (row.IsDestroyRequested())
        {
            continue;
        }
        if (auto* plate = row.GetComponent<Common::RacerPlateView>())
        {
            plates.push_back(plate);
        }
    }
    return plates;
}

} // namespace Tarvik::UI
