#pragma once
// The store's tab of trails, bought with coins: legendary trails first, then the others, each group
// cheapest first; the cheapest ordinary trail's cell is the default trail's. A tap shows the trail on the
// player's car with its drifting show (an owned one becomes the player's trail at once); closing the tab
// puts the player's own trail back.

#include "game/UI/Store/StoreSectionView.h"

#include <vector>

namespace Tarvik::Configuration
{
class TrailConfigObject;
}

namespace Tarvik::UI
{

class ShopTrailCell;

/// What the template of the trails tab sets, beyond the tab's own fields.
struct StoreTrailsFields
{
    std::string legendaryCell; ///< template of a legendary trail's cell
    std::string cell;          ///< template of an ordinary trail's cell
};

class StoreTrailsView : public StoreSectionView
{
public:
    StoreTrailsView(StoreSectionFields section, StoreTrailsFields trails)
        : StoreSectionView(std::move(section)), trails(std::move(trails))
    {
    }

    /// Builds the tab once (later calls return at once); the catalogue outlives the tab.
    void Setup(Core::IMeta& meta, const Configuration::ShopConfig& config,
               const std::vector<Configuration::TrailConfigObject>& trailConfigs);
    /// The last tapped trail.
    const std::string& CurrentProduct() const override { return currentSelectedTrail; }
    /// Shows the tab on the page of the player's trail, selected, without the page sound.
    void Open() override;
    /// Hides the tab and gives the car the player's own trail again.
    void Close() override;
    /// Every owned trail's cell loses its lock and price.
    void UpdateView() override;
    /// The trail cells, in the order of Cells().
    const std::vector<ShopTrailCell*>& TrailCells() const { return trailCells; }

private:
    void ShopCellOnCellClick(ShopTrailCell& cell, const Configuration::TrailConfigObject& trail);

    StoreTrailsFields trails;
    std::vector<ShopTrailCell*> trailCells;
    std::string playerTrail;
    std::string currentSelectedTrail;
};

} // namespace Tarvik::UI
