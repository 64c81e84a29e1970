#pragma once
// The store's paged tabs: cells per page, page dots and the page slide.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <tuple>

namespace Tarvik::Configuration
{

/// The store record.
class ShopConfig
{
public:
    /// Cells on one page of a tab; positive.
    std::int32_t ShopCellsPerPage() const { return shopCellsPerPage; }
    /// Colour of the dot of the page shown.
    const Engine::Color& ActiveDotColor() const { return activeDotColor; }
    /// Colour of the other dots.
    const Engine::Color& InactiveDotColor() const { return inactiveDotColor; }
    /// Duration of the page slide, seconds.
    float SwipeDuration() const { return swipeDuration; }
    /// Size of the active dot, canvas units (no behaviour reads it).
    const Engine::Vec2& ActiveSize() const { return activeSize; }
    /// Size of the inactive dots, canvas units (no behaviour reads it).
    const Engine::Vec2& InactiveSize() const { return inactiveSize; }

private:
    friend class ConfigReader;
    std::int32_t shopCellsPerPage = 0;
    Engine::Color activeDotColor;
    Engine::Color inactiveDotColor;
    float swipeDuration = 0.0f;
    Engine::Vec2 activeSize{0.0f};
    Engine::Vec2 inactiveSize{0.0f};

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("shopCellsPerPage", &ShopConfig::shopCellsPerPage, AtLeast{1}),
        Field("activeDotColor", &ShopConfig::activeDotColor),
        Field("inactiveDotColor", &ShopConfig::inactiveDotColor),
        Field("swipeDuration", &ShopConfig::swipeDuration),
        Field("activeSize", &ShopConfig::activeSize),
        Field("inactiveSize", &ShopConfig::inactiveSize),
    };
};

} // namespace Tarvik::Configuration
