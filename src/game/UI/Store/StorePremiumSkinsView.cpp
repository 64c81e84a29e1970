/*
 * Fills the premium tab and handles taps on its cars. Setup may run repeatedly: the first
 * successful run creates the cells and subscribes to them, and each run then decides which cells
 * show a car. It has to come before Open and before any tap, since both use the meta pointer it
 * stores.
 */
#include "game/UI/Store/StorePremiumSkinsView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/Configuration/PremiumCarInfo.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/Core/SoundManager.h"
#include "game/Model/Player.h"
#include "game/UI/Store/ShopSkinCell.h"

#include <algorithm>

namespace Tarvik::UI
{

void StorePremiumSkinsView::Setup(Core::IMeta& flow, const Configuration::ShopConfig& shop,
                                  const std::vector<Configuration::PremiumCarInfo>& premiumCars,
                                  const std::string& rewardedCar)
{
    if (!IsBuilt())
    {
        // One cell more than the catalogue leaves room for the rewarded car: 3 premium cars make 4
        // cells.
        StoreSectionView::Setup(flow, shop,
                                {{premium.cell, static_cast<std::int32_t>(premiumCars.size()) + 1}});
        skinCells.clear();
        for (Cell* cell : Cells())
        {
            if (auto* skinCell = dynamic_cast<ShopPremiumSkinCell*>(cell))
            {
                // Subscribed only while building, so calling Setup again does not make one tap run
                // the handler twice.
                skinCell->OnCellClick.Add([this](ShopCell& clicked, Core::CarView&)
                                          { ShopCellOnCellClick(clicked); });
                skinCells.push_back(skinCell);
            }
        }
    }
    std::vector<std::string> listed;
    for (const auto& car : premiumCars)
    {
        listed.push_back(car.CarViewPrefab());
    }
    const auto& owned = meta->Player().OpenSkins;
    // With 3 premium cars, an owned rewarded car becomes entry 3 and fills the fourth cell;
    // otherwise that cell is hidden below.
    if (!rewardedCar.empty() && std::find(owned.begin(), owned.end(), rewardedCar) != owned.end())
    {
        listed.push_back(rewardedCar);
    }
    isAnySkin = !listed.empty();
    for (std::size_t i = 0; i < skinCells.size(); ++i)
    {
        const bool shown = i < listed.size();
        skinCells[i]->GetSceneObject().SetActive(shown);
        if (shown)
        {
            // The list only grows at its end, so a cell keeps the car it got first.
            skinCells[i]->SetVisual(listed[i]);
        }
    }
}

void StorePremiumSkinsView::Open()
{
    StoreSectionView::Open();
    // With no skin set, the highlight and the page stay as they were and OnCellSelected is not
    // raised.
    if (!meta->Player().Skin.empty())
    {
        SelectCell(meta->Player().Skin, true);
    }
}

void StorePremiumSkinsView::ShopCellOnCellClick(ShopCell& cell)
{
    if (SwipeInProgress())
    {
        return;
    }
    // A copy, because ProductId returns a reference and the name is needed through all the calls
    // below.
    const std::string name = cell.ProductId();
    Model::Player& player = meta->Player();
    player.AddCarSkin(name);
    Game().CarsViewManager().SetPlayerSkin(name);
    SelectCell(name, false);
    if (Core::SoundManager* sound = Core::SoundManager::Instance())
    {
        sound->PlayChangeCar();
    }
}

} // namespace Tarvik::UI
