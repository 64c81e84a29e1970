#pragma once
// The field pickups: which kinds, how the field is divided into pickup spots, reload time and placement.

#include "engine/core/Math.h"
#include "game/Configuration/ConfigField.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The field pickups record.
class BonusesConfig
{
public:
    /// Names of all field pickup templates, in cycle order.
    const std::vector<std::string>& PickUpsData() const { return pickUpsData; }
    /// Most squares per side a file may cut the field into: 64 spots, seven times the shipped ones. The
    /// spots of a subdivision finer than the field's rows all fall on one tile, so a finer one is no
    /// more pickups but a heap of them (64 squares a side on the shipped field took 3 GB).
    static constexpr std::int32_t MAX_SUBDIVISION = 8;
    /// Squares per side the field is cut into, one pickup spot per square; at least 1 once validated.
    std::int32_t GameFieldSubdivision() const { return gameFieldSubdivision; }
    /// Time from collecting a pickup to the next one on that spot, seconds.
    float ReloadTime() const { return reloadTime; }
    /// Offset of a pickup from its tile's centre at field height, world units.
    const Engine::Vec3& Offset() const { return offset; }

    /// Data-tool check (never run by the game): a subdivision of 0 or less becomes 1, with a log line
    /// naming the old value.
    void OnValidate();

private:
    friend class ConfigReader;
    std::vector<std::string> pickUpsData;
    std::int32_t gameFieldSubdivision = 0;
    float reloadTime = 0.0f;
    Engine::Vec3 offset{0.0f};

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("pickUpsData", &BonusesConfig::pickUpsData, TemplateName{}),
        // Kept as authored below 1: correcting that is the data tools' job (OnValidate). The spots are
        // its square, so it has an upper end.
        Field("gameFieldSubdivision", &BonusesConfig::gameFieldSubdivision, NoMoreThan{MAX_SUBDIVISION}),
        Field("reloadTime", &BonusesConfig::reloadTime),
        Field("offset", &BonusesConfig::offset),
    };
};

} // namespace Tarvik::Configuration
