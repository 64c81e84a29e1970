#pragma once
// A cell of the trails tab: the trail's icon, its price and lock. Its product is the trail template's name.

#include "game/UI/Store/Cell.h"

#include <string>

namespace Engine::UI
{
class Text;
}
namespace Tarvik::Configuration
{
class TrailConfigObject;
}

namespace Tarvik::UI
{

/// What the template of a trail cell sets, beyond CellFields (whose picture is the icon).
struct ShopTrailCellFields
{
    Engine::Ref<Engine::SceneObject> priceRoot;     ///< price block, shown while not owned
    Common::ObjectLink<Engine::UI::Text> costLabel; ///< the price in coins
};

/// A cell selling a trail.
class ShopTrailCell : public Cell
{
public:
    ShopTrailCell(CellFields cell, ShopTrailCellFields trail) : Cell(std::move(cell)), trail(std::move(trail))
    {
    }

    /// Raised by a click once the cell holds a trail: the cell and the trail's catalogue record.
    Engine::Event<ShopTrailCell&, const Configuration::TrailConfigObject&> OnCellClick;

    /// The catalogue record shown, or null before SetVisual.
    const Configuration::TrailConfigObject* TrailConfig() const { return trailConfig; }
    /// The cell of the cheapest ordinary trail, which keeps the picture its template gives it.
    bool IsDefaultTrail() const { return isDefaultTrail; }
    /// The trail template's name.
    const std::string& ProductId() const override;

    /// Once per cell: the record, lock and price shown iff not owned, the icon (unless the default
    /// cell) tinted with the trail's colour, and the price.
    void SetVisual(const Configuration::TrailConfigObject& config, bool owned, bool isDefault);
    /// The item is owned: lock and price hidden.
    void SetBoughtVisual();
    /// True while the price block is shown.
    bool IsPriceShown() const;
    /// The price as the cell writes it.
    std::string PriceText() const;

protected:
    void ButtonOnClick() override;

private:
    ShopTrailCellFields trail;
    const Configuration::TrailConfigObject* trailConfig = nullptr;
    bool isDefaultTrail = false;
};

} // namespace Tarvik::UI
