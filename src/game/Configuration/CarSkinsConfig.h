#pragma once
// The usual car skins of the store.

#include "game/Configuration/CarSkinConfigObject.h"
#include "game/Configuration/ConfigField.h"

#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The usual skins record, held by CarsConfig.
class CarSkinsConfig
{
public:
    /// The usual skins in catalogue order.
    const std::vector<CarSkinConfigObject>& Configs() const { return configs; }

private:
    friend class ConfigReader;
    std::vector<CarSkinConfigObject> configs;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("configs", &CarSkinsConfig::configs),
    };
};

} // namespace Tarvik::Configuration
