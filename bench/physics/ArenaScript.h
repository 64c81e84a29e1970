#pragma once
// The benchmark's match, independent of any physics world: the arena layout, where the cars start,
// how they are driven, and which tiles sink when. Two worlds fed by two copies of this script get
// the same inputs step by step.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Bench
{

/// The standard arena and its scripted match.
class ArenaScript
{
public:
    static constexpr int GRID = 30;                     ///< tiles per row and rows
    static constexpr int CARS = 20;                     ///< cars on the standard field
    static constexpr float TILE_RADIUS = 1.0f;          ///< metres, centre to corner
    static constexpr float TILE_HEIGHT = 0.6f;          ///< metres
    static constexpr float CAR_RADIUS = 0.5f;           ///< metres, solid capsule
    static constexpr float CAR_LENGTH = 1.6f;           ///< metres, solid capsule along z incl. caps
    static constexpr float TRIGGER_RADIUS = 0.55f;      ///< metres, trigger capsule
    static constexpr float TRIGGER_LENGTH = 1.7f;       ///< metres, trigger capsule incl. caps
    static constexpr float CAR_MASS = 1.0f;             ///< kilograms
    static constexpr float STEP = 0.02f;                ///< seconds per physics step
    static constexpr float GROUND_Y = -20.0f;           ///< metres, top of the ground far below
    static constexpr float FALLEN_Y = -5.0f;            ///< metres; a car below this respawns
    static constexpr int BUSY_TILES = GRID * GRID / 10; ///< tiles sinking, hidden or rising at once

    /// What changed about a tile in the last Advance.
    struct TileChange
    {
        int tile;      ///< tile index
        float height;  ///< metres, centre y
        bool present;  ///< in the world
        bool appeared; ///< was absent before this step
        bool vanished; ///< was present before this step
    };

    /// The standard arena with `carCount` cars on it.
    explicit ArenaScript(int carCount = CARS);

    /// Number of cars.
    int Cars() const { return cars; }
    /// Number of tiles.
    int TileCount() const { return GRID * GRID; }
    /// Centre of a tile at rest (y = 0).
    glm::vec3 TilePosition(int tile) const;
    /// Every tile's rotation: turned 90 degrees about y.
    glm::quat TileRotation() const;
    /// Where a car starts and respawns.
    glm::vec3 CarSpawn(int car) const;
    /// Heading of a car at its spawn.
    glm::quat CarSpawnRotation(int car) const;
    /// Radians per second a car keeps turning at, about y.
    float CarYawRate(int car) const;
    /// Continuous force (newtons) for a car with this rotation and velocity: drive forward up to
    /// a speed cap, and resist sliding sideways.
    glm::vec3 DriveForce(const glm::quat& rotation, const glm::vec3& velocity) const;

    /// Runs the sinking schedule one step on; Changes() then lists the tiles that moved or
    /// appeared or vanished.
    void Advance();
    /// Tile changes of the last Advance.
    const std::vector<TileChange>& Changes() const { return changes; }

private:
    enum class Phase : std::uint8_t
    {
        Rest,
        Sinking,
        Hidden,
        Rising
    };
    struct Tile
    {
        Phase phase = Phase::Rest;
        float height = 0.0f;
        float timer = 0.0f;
    };

    std::uint32_t Next();
    void StartSinking(int tile);

    std::vector<Tile> tiles;
    std::vector<TileChange> changes;
    std::vector<int> busy; // tiles not at rest, in the order they started sinking
    std::vector<int> stillBusy;
    std::uint32_t seed = 12345u;
    int cars = CARS;
};

} // namespace Bench
