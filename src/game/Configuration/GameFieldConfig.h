#pragma once
// The hexagon field: its size and tile template, the tile timings, the level blocks and the trampolines.

#include "game/Configuration/ConfigField.h"
#include "game/Configuration/LevelInfo.h"
#include "game/Configuration/TrampolinesConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The field's configuration record.
class GameFieldConfig
{
public:
    /// Width across flats of a tile per unit of radius (the square root of 3).
    static constexpr float HEXAGON_WIDTH_FACTOR = 1.7320508f;
    /// Largest fieldSize a file may hold: 64 x 64 tiles, about seven times the shipped field; beyond it a
    /// match takes seconds per frame and hundreds of megabytes.
    static constexpr std::int32_t MAX_FIELD_SIZE = 64; ///< tiles per row

    /// A record without editor data: every value empty or zero except MaxLevelsInStage() = 10.
    GameFieldConfig() = default;

    /// Name of the tile template.
    const std::string& HexagonPrefab() const { return hexagonPrefab; }
    /// Tiles per row and number of rows.
    std::int32_t FieldSize() const { return fieldSize; }
    /// Tile radius, centre to corner, world units.
    float HexagonRadius() const { return hexagonRadius; }
    /// Height of the resting tiles, world units.
    float FieldHeight() const { return fieldHeight; }
    /// Speed of a touched tile's colour change, texture offset units per second.
    float ColoringSpeed() const { return coloringSpeed; }
    /// Sinking and rising speed of a tile, world units per second.
    float DropLiftSpeed() const { return dropLiftSpeed; }
    /// Time a sunk tile stays away, seconds.
    float HideTime() const { return hideTime; }
    /// Levels per level block.
    std::int32_t MaxLevelsInStage() const { return maxLevelsInStage; }
    /// The level blocks in order; never empty in a loaded record.
    const std::vector<LevelInfo>& Levels() const { return levels; }
    /// The trampolines record.
    const TrampolinesConfig& Trampolines() const { return *trampolines; }
    /// Tile width across flats, world units: HexagonRadius() x HEXAGON_WIDTH_FACTOR.
    float HexagonWidth() const { return hexagonRadius * HEXAGON_WIDTH_FACTOR; }

private:
    friend class ConfigReader;
    std::string hexagonPrefab;
    std::int32_t fieldSize = 0;
    float hexagonRadius = 0.0f;
    float fieldHeight = 0.0f;
    float coloringSpeed = 0.0f;
    float dropLiftSpeed = 0.0f;
    float hideTime = 0.0f;
    std::int32_t maxLevelsInStage = 10;
    std::vector<LevelInfo> levels;
    std::shared_ptr<const TrampolinesConfig> trampolines = std::make_shared<const TrampolinesConfig>();

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("hexagonPrefab", &GameFieldConfig::hexagonPrefab, TemplateName{}),
        Field("fieldSize", &GameFieldConfig::fieldSize, InRange{1, MAX_FIELD_SIZE}),
        Field("hexagonRadius", &GameFieldConfig::hexagonRadius, Between{0.1f, 10.0f}),
        Field("fieldHeight", &GameFieldConfig::fieldHeight, Between{-100.0f, 100.0f}),
        Field("coloringSpeed", &GameFieldConfig::coloringSpeed, Above{0.0f}),
        Field("dropLiftSpeed", &GameFieldConfig::dropLiftSpeed, Above{0.0f}),
        Field("hideTime", &GameFieldConfig::hideTime),
        // Levels are grouped by a division by this number.
        Field("maxLevelsInStage", &GameFieldConfig::maxLevelsInStage, Optional{}, AtLeast{1}),
        Field("levels", &GameFieldConfig::levels, NotEmpty{"at least one level block"}),
        Field("trampolines", &GameFieldConfig::trampolines),
    };
};

} // namespace Tarvik::Configuration
