#pragma once
// The cells of the two car tabs: an ordinary skin with its price and lock, and a premium car without
// either (premium cars are every player's to drive).

#include "game/UI/Store/Cell.h"

#include <cstdint>

namespace Engine::UI
{
class Text;
}

namespace Tarvik::UI
{

/// What the template of an ordinary skin cell sets, beyond the shop cell's fields.
struct ShopSkinCellFields
{
    Engine::Ref<Engine::SceneObject> costRoot;      ///< price block, shown while not owned
    Common::ObjectLink<Engine::UI::Text> costLabel; ///< the price in coins
};

/// A cell selling an ordinary skin.
class ShopSkinCell : public ShopCell
{
public:
    ShopSkinCell(CellFields cell, ShopCellFields shop, ShopSkinCellFields skin)
        : ShopCell(std::move(cell), std::move(shop)), skin(std::move(skin))
    {
    }

    /// Once per cell: the model of the skin template, its price, and lock and price shown iff not owned.
    void SetVisual(const std::string& skinTemplate, std::int32_t cost, bool owned);
    /// The item is owned: lock and price hidden.
    void SetBoughtVisual();
    /// True while the price block is shown.
    bool IsPriceShown() const;
    /// The price the label shows.
    std::string PriceText() const;

private:
    ShopSkinCellFields skin;
};

/// A cell showing a premium car.
class ShopPremiumSkinCell : public ShopCell
{
public:
    ShopPremiumSkinCell(CellFields cell, ShopCellFields shop) : ShopCell(std::move(cell), std::move(shop)) {}

    /// Once per cell: the model of the car template; no lock, no price.
    void SetVisual(const std::string& carTemplate);
};

} // namespace Tarvik::UI
