#pragma once
// The store's tab of ordinary skins, bought with coins: the legendary skins first, then the others, each
// group cheapest first. A tap dresses the player's car in the skin (an owned one becomes the player's skin
// at once); closing the tab puts the player's own skin back.

#include "game/UI/Store/StoreSectionView.h"

#include <vector>

namespace Tarvik::Configuration
{
class CarSkinConfigObject;
}

namespace Tarvik::UI
{

class ShopCell;
class ShopSkinCell;

/// What the template of the skins tab sets, beyond the tab's own fields.
struct StoreSkinsFields
{
    std::string legendaryCell; ///< template of a legendary skin's cell
    std::string cell;          ///< template of an ordinary skin's cell
};

class StoreSkinsView : public StoreSectionView
{
public:
    StoreSkinsView(StoreSectionFields section, StoreSkinsFields skins)
        : StoreSectionView(std::move(section)), skins(std::move(skins))
    {
    }

    /// Builds the tab once (later calls return at once); the catalogue outlives the tab.
    void Setup(Core::IMeta& meta, const Configuration::ShopConfig& config,
               const std::vector<Configuration::CarSkinConfigObject>& skinConfigs);
    /// The last tapped skin.
    const std::string& CurrentProduct() const override { return currentSelectedSkin; }
    /// Shows the tab on the page of the player's skin, selected, without the page sound.
    void Open() override;
    /// Hides the tab and dresses the car in the player's own skin again if a preview changed it.
    void Close() override;
    /// Every owned skin's cell loses its lock and price.
    void UpdateView() override;
    /// The skin cells, in the order of Cells().
    const std::vector<ShopSkinCell*>& SkinCells() const { return skinCells; }

private:
    void ShopCellOnCellClick(ShopCell& cell);

    StoreSkinsFields skins;
    std::vector<ShopSkinCell*> skinCells;
    std::vector<const Configuration::CarSkinConfigObject*> cellSkins;
    std::string playerSkin;
    std::string currentSelectedSkin;
};

} // namespace Tarvik::UI
