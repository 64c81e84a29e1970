#pragma once
// One trail of the store: its effect template, store picture, price and rarity.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// A trail of the catalogue (CarsConfig::Trails() and CarsConfig::DefaultTrail()).
class TrailConfigObject
{
public:
    /// Name of the trail effect template; the trail's identity everywhere, the stored profile included.
    const std::string& Trail() const { return trail; }
    /// Name of the picture shown in the store.
    const std::string& TrailSprite() const { return trailSprite; }
    /// Price in coins.
    std::int32_t Cost() const { return cost; }
    /// Shown as a rarer item in the store.
    bool Legendary() const { return legendary; }

private:
    friend class ConfigReader;
    std::string trail;
    std::string trailSprite;
    std::int32_t cost = 0;
    bool legendary = false;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("trail", &TrailConfigObject::trail, TemplateName{}),
        Field("trailSprite", &TrailConfigObject::trailSprite),
        Field("cost", &TrailConfigObject::cost, AtLeast{0}),
        Field("legendary", &TrailConfigObject::legendary),
    };
};

} // namespace Tarvik::Configuration
