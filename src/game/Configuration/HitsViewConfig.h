#pragma once
// The floating hints shown over a car when it collects a pickup.

#include "engine/core/Math.h"
#include "game/Configuration/ConfigField.h"

#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The pickup hints record.
class HitsViewConfig
{
public:
    /// Names of the hint templates, indexed by pickup type (coins 0, gloves 1, rockets 2).
    const std::vector<std::string>& HintsViews() const { return hintsViews; }
    /// Offset of a hint from the car's position, world units.
    const Engine::Vec3& PositionOffset() const { return positionOffset; }

private:
    friend class ConfigReader;
    std::vector<std::string> hintsViews;
    Engine::Vec3 positionOffset{0.0f};

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("hintsViews", &HitsViewConfig::hintsViews, TemplateName{}),
        Field("positionOffset", &HitsViewConfig::positionOffset),
    };
};

} // namespace Tarvik::Configuration
