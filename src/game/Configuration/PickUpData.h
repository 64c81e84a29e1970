#pragma once
// A pickup template with the level after which the field starts placing it.

#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tarvik::Configuration
{
class ConfigReader;
}

namespace Tarvik::GamePlay
{

/// One entry of FeaturesConfig::PickUpsLevelsStart().
class PickUpData
{
public:
    /// Name of the pickup template.
    const std::string& PickUp() const { return pickUp; }
    /// The pickup is placed from level LevelStart() + 1 on.
    std::int32_t LevelStart() const { return levelStart; }

private:
    friend class Tarvik::Configuration::ConfigReader;
    std::string pickUp;
    std::int32_t levelStart = 0;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Configuration::Field("pickUp", &PickUpData::pickUp, Configuration::TemplateName{}),
        Configuration::Field("levelStart", &PickUpData::levelStart),
    };
};

} // namespace Tarvik::GamePlay
