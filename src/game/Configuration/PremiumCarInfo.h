#pragma once
// One premium car: available to every player without a price, shown on a coloured tile in the store.

#include "engine/core/Color.h"
#include "game/Configuration/ConfigField.h"
#include "game/Configuration/ModelPreviewTransformInfo.h"

#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// An entry of CarsConfig::PremiumCars().
class PremiumCarInfo
{
public:
    /// Colour behind the car's tile in the store.
    const Engine::Color& BackgroundColor() const { return backgroundColor; }
    /// Sets the colour behind the car's tile (data tools only; the game never writes it).
    void SetBackgroundColor(const Engine::Color& value) { backgroundColor = value; }
    /// Name of the car's skin template; its identity like a usual skin's.
    const std::string& CarViewPrefab() const { return carViewPrefab; }
    /// The car's pose in the store preview.
    const ModelPreviewTransformInfo& PreviewPremiumShopConfig() const { return previewPremiumShopConfig; }

private:
    friend class ConfigReader;
    Engine::Color backgroundColor;
    std::string carViewPrefab;
    ModelPreviewTransformInfo previewPremiumShopConfig;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("backgroundColor", &PremiumCarInfo::backgroundColor),
        Field("carViewPrefab", &PremiumCarInfo::carViewPrefab, TemplateName{}),
        Field("previewPremiumShopConfig", &PremiumCarInfo::previewPremiumShopConfig),
    };
};

} // namespace Tarvik::Configuration
