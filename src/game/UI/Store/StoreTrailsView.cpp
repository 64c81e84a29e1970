/*
 * Fills a store tab with trail cells and previews a tapped trail on the player's car. Setup must
 * run first, since it gives the base section its data and ties the trail cells to
 * ShopCellOnCellClick. Open notes the player's trail and selects its cell, a tap moves the
 * selection, and Close puts the trail now in the player's data back on the car. Ownership is
 * looked up in OpenTrails each time, so UpdateView after a purchase shows the new state.
 */
#include "game/UI/Store/StoreTrailsView.h"

#include "game/Configuration/TrailConfigObject.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/UI/Store/ShopTrailCell.h"

#include <algorithm>

namespace Tarvik::UI
{

namespace
{

bool Owns(const Model::Player& player, const std::string& trail)
{
    return std::find(player.OpenTrails.begin(), player.OpenTrails.end(), trail) != player.OpenTrails.end();
}

} // namespace

void StoreTrailsView::Setup(Core::IMeta& flow, const Configuration::ShopConfig& shop,
                            const std::vector<Configuration::TrailConfigObject>& trailConfigs)
{
    if (IsBuilt())
    {
        return;
    }
    std::vector<const Configuration::TrailConfigObject*> legendary;
    std::vector<const Configuration::TrailConfigObject*> ordinary;
    for (const auto& trail : trailConfigs)
    {
        (trail.Legendary() ? legendary : ordinary).push_back(&trail);
    }
    // The groups are requested as legendary, then ordinary; inCells below is joined in the same
    // order, so index i means the same trail in both lists.
    StoreSectionView::Setup(flow, shop,
                            {{trails.legendaryCell, static_cast<std::int32_t>(legendary.size())},
                             {trails.cell, static_cast<std::int32_t>(ordinary.size())}});
    const auto byCost = [](const auto* a, const auto* b) { return a->Cost() < b->Cost(); };
    // Stable sorting keeps trails of equal cost in their catalogue order.
    std::stable_sort(legendary.begin(), legendary.end(), byCost);
    std::stable_sort(ordinary.begin(), ordinary.end(), byCost);
    std::vector<const Configuration::TrailConfigObject*> inCells = legendary;
    inCells.insert(inCells.end(), ordinary.begin(), ordinary.end());
    trailCells.clear();
    const Model::Player& player = meta->Player();
    for (std::size_t i = 0; i < Cells().size() && i < inCells.size(); ++i)
    {
        auto* cell = dynamic_cast<ShopTrailCell*>(Cells()[i]);
        if (cell == nullptr)
        {
            continue;
        }
        // The first index after the legendary group is the cheapest ordinary trail: with two
        // legendary trails, cells 0 and 1 are legendary and cell 2 is the default one.
        const bool isDefault = i == legendary.size();
        cell->SetVisual(*inCells[i], Owns(player, inCells[i]->Trail()), isDefault);
        cell->OnCellClick.Add([this](ShopTrailCell& clicked, const Configuration::TrailConfigObject& trail)
                              { ShopCellOnCellClick(clicked, trail); });
        trailCells.push_back(cell);
    }
}

void StoreTrailsView::Open()
{
    StoreSectionView::Open();
    playerTrail = meta->Player().Trail;
    currentSelectedTrail = playerTrail;
    SelectCell(playerTrail, true);
}

void StoreTrailsView::Close()
{
    StoreSectionView::Close();
    // A tab never opened has shown no other trail.
    if (meta == nullptr || playerTrail.empty())
    {
        return;
    }
    for (const ShopTrailCell* cell : trailCells)
    {
        // Compares with the player's present trail, not with playerTrail noted by Open, because a
        // tap or a purchase may have changed it since.
        if (cell->ProductId() == meta->Player().Trail && cell->TrailConfig() != nullptr)
        {
            Game().CarsViewManager().SetPlayerTrail(*cell->TrailConfig(), true, false);
            return;
        }
    }
}

void StoreTrailsView::UpdateView()
{
    const Model::Player& player = meta->Player();
    for (ShopTrailCell* cell : trailCells)
    {
        if (Owns(player, cell->ProductId()))
        {
            cell->SetBoughtVisual();
        }
    }
}

void StoreTrailsView::ShopCellOnCellClick(ShopTrailCell& cell, const Configuration::TrailConfigObject& trail)
{
    if (SwipeInProgress())
    {
        return;
    }
    const std::string product = cell.ProductId();
    Game().CarsViewManager().SetPlayerTrail(trail, Owns(meta->Player(), product), true);
    SelectCell(product, false);
    currentSelectedTrail = product;
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayChangeCar();
    }
}

} // namespace Tarvik::UI
