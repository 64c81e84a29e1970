#pragma once
// A candidate spot for a trampoline on the field.

#include "engine/core/Math.h"
#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <tuple>

namespace Tarvik::Configuration
{

/// One entry of TrampolinesConfig::TrampolinePositions().
class TrampolinePosition
{
public:
    Engine::Vec3 position{0.0f}; ///< world units; only x and z are used (trampolines stand at field height)
    float angle = 0.0f;          ///< degrees about the vertical axis

    /// The entry's index in the configured list.
    std::uint8_t Id() const { return id; }

private:
    friend class ConfigReader;
    friend class TrampolinesConfig; // numbers the entries of its list
    std::uint8_t id = 0;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("position", &TrampolinePosition::position),
        Field("angle", &TrampolinePosition::angle),
    };
};

} // namespace Tarvik::Configuration
