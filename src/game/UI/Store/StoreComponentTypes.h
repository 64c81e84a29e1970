#pragma once
// Template component kinds of the store: the store itself, its three tabs and their cells.

namespace Tarvik::UI
{

/// Registers "StoreView", "StoreSkinsView", "StorePremiumSkinsView", "StoreTrailsView", "ShopSkinCell",
/// "ShopPremiumSkinCell" and "ShopTrailCell".
void RegisterStoreComponentTypes();

} // namespace Tarvik::UI
