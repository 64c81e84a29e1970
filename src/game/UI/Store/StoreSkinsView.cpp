/*
 * Fills the skins tab, tries a tapped skin on the player's car and keeps the owned marks current.
 * Setup builds once and pairs cells with catalogue records by index; Open, UpdateView and taps
 * rely on the meta pointer it stores. Unlike a premium tap, a tap here does not add the skin to
 * the player's owned ones.
 */
#include "game/UI/Store/StoreSkinsView.h"

#include "game/Configuration/CarSkinConfigObject.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/UI/Store/ShopSkinCell.h"

#include <algorithm>

namespace Tarvik::UI
{

namespace
{

// Ownership is an exact name match in OpenSkins.
bool Owns(const Model::Player& player, const std::string& skin)
{
    return std::find(player.OpenSkins.begin(), player.OpenSkins.end(), skin) != player.OpenSkins.end();
}

} // namespace

void StoreSkinsView::Setup(Core::IMeta& flow, const Configuration::ShopConfig& shop,
                           const std::vector<Configuration::CarSkinConfigObject>& skinConfigs)
{
    if (IsBuilt())
    {
        return;
    }
    std::vector<const Configuration::CarSkinConfigObject*> legendary;
    std::vector<const Configuration::CarSkinConfigObject*> ordinary;
    // Keeps pointers to the catalogue's elements, so the vector passed in has to outlive the tab
    // and must not reallocate.
    for (const auto& skin : skinConfigs)
    {
        (skin.Legendary() ? legendary : ordinary).push_back(&skin);
    }
    // The group order, legendary then ordinary, has to match the order in which cellSkins is
    // joined below. Only the counts matter here, so sorting can follow.
    StoreSectionView::Setup(flow, shop,
                            {{skins.legendaryCell, static_cast<std::int32_t>(legendary.size())},
                             {skins.cell, static_cast<std::int32_t>(ordinary.size())}});
    // Cheapest first inside each group; equal prices keep the catalogue's order.
    const auto byCost = [](const auto* a, const auto* b) { return a->Cost() < b->Cost(); };
    // Costs of 300, 100, 300 become 100, 300, 300, with the two equal ones in their old order.
    std::stable_sort(legendary.begin(), legendary.end(), byCost);
    std::stable_sort(ordinary.begin(), ordinary.end(), byCost);
    // With 2 legendary skins, cell 2 gets the cheapest ordinary one.
    cellSkins = legendary;
    cellSkins.insert(cellSkins.end(), ordinary.begin(), ordinary.end());
    skinCells.clear();
    const Model::Player& player = meta->Player();
    for (std::size_t i = 0; i < Cells().size() && i < cellSkins.size(); ++i)
    {
        auto* cell = dynamic_cast<ShopSkinCell*>(Cells()[i]);
        if (cell == nullptr)
        {
            continue;
        }
        cell->SetVisual(cellSkins[i]->Skin(), cellSkins[i]->Cost(), Owns(player, cellSkins[i]->Skin()));
        cell->OnCellClick.Add([this](ShopCell& clicked, Core::CarView&) { ShopCellOnCellClick(clicked); });
        skinCells.push_back(cell);
    }
}

void StoreSkinsView::Open()
{
    StoreSectionView::Open();
    playerSkin = meta->Player().Skin;
    currentSelectedSkin = playerSkin;
    // A skin that no cell here carries clears every highlight and selects the first page.
    SelectCell(playerSkin, true);
}

void StoreSkinsView::Close()
{
    StoreSectionView::Close();
    // The null check lets Close run before Setup.
    if (meta != nullptr && !playerSkin.empty() && meta->Player().Skin != playerSkin)
    {
        Game().CarsViewManager().SetPlayerSkin(meta->Player().Skin);
    }
}

void StoreSkinsView::UpdateView()
{
    const Model::Player& player = meta->Player();
    // Works one way: cells of owned skins turn to bought, and the others are left untouched.
    for (ShopSkinCell* cell : skinCells)
    {
        if (Owns(player, cell->ProductId()))
        {
            cell->SetBoughtVisual();
        }
    }
}

void StoreSkinsView::ShopCellOnCellClick(ShopCell& cell)
{
    // A tap during a page slide is dropped, not queued.
    if (SwipeInProgress())
    {
        return;
    }
    const std::string product = cell.ProductId();
    Game().CarsViewManager().SetPlayerSkin(product);
    SelectCell(product, false);
    currentSelectedSkin = product;
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayChangeCar();
    }
}

} // namespace Tarvik::UI
