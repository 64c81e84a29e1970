#pragma once
// The store's tab of premium cars: every premium car of the catalogue, and the car event's car once the
// player owns it. Premium cars cost nothing: a tap makes the car the player's skin at once.

#include "game/UI/Store/StoreSectionView.h"

#include <vector>

namespace Tarvik::Configuration
{
class PremiumCarInfo;
}

namespace Tarvik::UI
{

class ShopCell;
class ShopPremiumSkinCell;

/// What the template of the premium tab sets, beyond the tab's own fields.
struct StorePremiumSkinsFields
{
    std::string cell; ///< template of a premium car's cell
};

class StorePremiumSkinsView : public StoreSectionView
{
public:
    StorePremiumSkinsView(StoreSectionFields section, StorePremiumSkinsFields premium)
        : StoreSectionView(std::move(section)), premium(std::move(premium))
    {
    }

    /// Builds the tab on the first call (room for every premium car and the event car), then shows one cell
    /// per listed car and hides the others; the catalogue outlives the tab.
    void Setup(Core::IMeta& meta, const Configuration::ShopConfig& config,
               const std::vector<Configuration::PremiumCarInfo>& premiumCars, const std::string& rewardedCar);
    /// The tab lists at least one car.
    bool IsAnySkin() const { return isAnySkin; }
    /// Shows the tab, the player's skin selected without the page sound.
    void Open() override;
    /// The cells, in the order of Cells().
    const std::vector<ShopPremiumSkinCell*>& SkinCells() const { return skinCells; }

private:
    void ShopCellOnCellClick(ShopCell& cell);

    StorePremiumSkinsFields premium;
    std::vector<ShopPremiumSkinCell*> skinCells;
    bool isAnySkin = false;
};

} // namespace Tarvik::UI
