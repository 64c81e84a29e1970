#pragma once
// One usual car skin of the store: its template, price and rarity.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

namespace Tarvik::Configuration
{

/// An entry of CarSkinsConfig::Configs().
class CarSkinConfigObject
{
public:
    /// Name of the skin template; the skin's identity everywhere, the stored profile included.
    const std::string& Skin() const { return skin; }
    /// Price in coins.
    std::int32_t Cost() const { return cost; }
    /// Shown as a rarer item in the store.
    bool Legendary() const { return legendary; }
    /// Replaces the skin template name.
    void SetSkin(std::string value) { skin = std::move(value); }

private:
    friend class ConfigReader;
    std::string skin;
    std::int32_t cost = 0;
    bool legendary = false;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("skin", &CarSkinConfigObject::skin, TemplateName{}),
        Field("cost", &CarSkinConfigObject::cost, AtLeast{0}),
        Field("legendary", &CarSkinConfigObject::legendary),
    };
};

} // namespace Tarvik::Configuration
