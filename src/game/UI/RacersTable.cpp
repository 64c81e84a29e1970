#include "game/UI/RacersTable.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/UI/Common/RacerPlateView.h"

#include <spdlog/spdlog.h>

namespace Tarvik::UI
{

void RacersTable::BuildSpareRows()
{
    Engine::SceneObject* layout = settings.platesLayout.Get();
    if (layout == nullptr || !GetScene().GetTemplates().Has(settings.platePrefab))
    {
        return;
    }
    // Built now, while the interface is built, rather than one by one as cars fall out in a match.
    for (std::int32_t i = layout->GetTransform().ChildCount(); i < settings.spareRows; ++i)
    {
        GetScene().Instantiate(settings.platePrefab, &layout->GetTransform()).SetActive(false);
    }
}

void RacersTable::Setup(const std::vector<Model::RacerInfo>& racers, std::int32_t playerPlace)
{
    Engine::SceneObject* layout = settings.platesLayout.Get();
    if (layout == nullptr)
    {
        spdlog::error("[UI] RacersTable '{}' has no plates layout.", GetSceneObject().Name());
        return;
    }
    // The table is set up again on every car that falls out while the screen waits: the rows already
    // built are filled again (RacerPlateView::Setup resets a former player's row), more are built only
    // when the table grows, and the ones left over are hidden for a later, longer table.
    playerPlate.Reset();
    Engine::Transform& rows = layout->GetTransform();
    std::size_t filled = 0;
    for (int i = 0; i < rows.ChildCount() && filled < racers.size(); ++i)
    {
        Engine::SceneObject& row = rows.GetChild(i).GetSceneObject();
        auto* plate = row.GetComponent<Common::RacerPlateView>();
        if (plate == nullptr || row.IsDestroyRequested())
        {
            continue;
        }
        row.SetActive(true);
        Fill(*plate, racers[racers.size() - 1 - filled], playerPlace);
        ++filled;
    }
    for (; filled < racers.size(); ++filled)
    {
        AddRacer(racers[racers.size() - 1 - filled], playerPlace);
    }
    // Every row past the filled ones is a spare: the ones reused above come first among the children.
    std::size_t seen = 0;
    for (int i = 0; i < rows.ChildCount(); ++i)
    {
        Engine::SceneObject& row = rows.GetChild(i).GetSceneObject();
        if (row.GetComponent<Common::RacerPlateView>() == nullptr || row.IsDestroyRequested())
        {
            continue;
        }
        if (++seen > racers.size())
        {
            row.SetActive(false);
        }
    }
}

void RacersTable::Fill(Common::RacerPlateView& plate, const Model::RacerInfo& racer, std::int32_t playerPlace)
{
    const bool isPlayer = racer.Place == playerPlace;
    plate.Setup(racer, isPlayer);
    if (isPlayer)
    {
        playerPlate = &plate;
    }
}

void RacersTable::AddRacer(const Model::RacerInfo& racer, std::int32_t playerPlace)
{
    Engine::SceneObject& row =
        GetScene().Instantiate(settings.platePrefab, &settings.platesLayout->GetTransform());
    auto* plate = row.GetComponent<Common::RacerPlateView>();
    if (plate == nullptr)
    {
        spdlog::error("[UI] The row template '{}' has no RacerPlateView.", settings.platePrefab);
        return;
    }
    Fill(*plate, racer, playerPlace);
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
        if (row.IsDestroyRequested() || !row.ActiveSelf())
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
