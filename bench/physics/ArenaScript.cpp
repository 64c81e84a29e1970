/*
 * Plays out a fixed match script: tile positions, car spawns, driving forces and a rolling
 * schedule of sinking tiles. The layout and force methods change no state; after construction only
 * Advance moves the schedule on. A tile goes from Rest through Sinking, Hidden and Rising back to
 * Rest, and busy lists the tiles not at rest. The constructor and Advance both top busy up to 90
 * tiles from one seeded generator, so equal numbers of Advance calls give equal tile states.
 */
#include "ArenaScript.h"

#include <algorithm>
#include <cmath>

namespace Bench
{
namespace
{

constexpr float SINK_SPEED = 2.0f;    // metres per second, down and up
constexpr float HIDDEN_DEPTH = -0.6f; // metres; a sinking tile leaves the world below this
constexpr float HIDDEN_TIME = 1.0f;   // seconds out of the world before it rises again
constexpr float DRIVE_FORCE = 12.0f;  // newtons
constexpr float MAX_SPEED = 6.0f;     // metres per second
constexpr float SIDE_DRAG = 4.0f;     // newtons per metre per second of sideways speed
constexpr float SPAWN_RING = 12.0f;   // metres from the field centre
// Metres a car drops onto the field at its spawn: clear of the trigger margin, so no trigger
// starts out exactly grazing a tile.
constexpr float SPAWN_DROP = 0.1f;

} // namespace

ArenaScript::ArenaScript(int carCount) : tiles(static_cast<std::size_t>(GRID * GRID)), cars(carCount)
{
    // Start with a tenth of the field already in every stage of its cycle.
    while (static_cast<int>(busy.size()) < BUSY_TILES)
    {
        const int t = static_cast<int>(Next() % static_cast<std::uint32_t>(TileCount()));
        // Drawing a busy tile again just costs another draw; this check keeps each index in busy
        // once. At least 810 of the 900 tiles are at rest, so retries are few.
        if (tiles[static_cast<std::size_t>(t)].phase == Phase::Rest)
        {
            StartSinking(t);
            // Heights spread from 0 to -0.59, still above HIDDEN_DEPTH, so the tiles vanish on
            // different steps.
            tiles[static_cast<std::size_t>(t)].height = -0.01f * static_cast<float>(Next() % 60);
        }
    }
}

std::uint32_t ArenaScript::Next()
{
    // Unsigned wraparound is the generator's modulus of 2^32. The low bits of such a sequence
    // repeat soonest, so the shift drops eight of them.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// The tile must be at rest, or its index would enter busy twice and it would advance twice per
// step.
void ArenaScript::StartSinking(int tile)
{
    tiles[static_cast<std::size_t>(tile)] = {Phase::Sinking, 0.0f, 0.0f};
    busy.push_back(tile);
}

glm::vec3 ArenaScript::TilePosition(int tile) const
{
    const float r = TILE_RADIUS;
    const float w = r * std::sqrt(3.0f);
    const float a = -15.0f;
    const int i = tile / GRID;
    const int j = tile % GRID;
    // Odd rows shift half a tile width so the hexagons interlock. Tile 31 is row 1, column 1: x =
    // -25.98 + 1.73 + 0.87 = -23.38, z = 1 - 21 = -20.
    const float x = w * a + static_cast<float>(j) * w + ((i & 1) ? w * 0.5f : 0.0f);
    const float z = r + 1.5f * r * (a + static_cast<float>(i));
    return glm::vec3(x, 0.0f, z);
}

glm::quat ArenaScript::TileRotation() const
{
    return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
}

glm::vec3 ArenaScript::CarSpawn(int car) const
{
    const float angle = 2.0f * 3.14159265f * static_cast<float>(car) / static_cast<float>(cars);
    // The height is 0.3 + 0.5 + 0.1 = 0.9 m.
    return glm::vec3(SPAWN_RING * std::cos(angle), 0.5f * TILE_HEIGHT + CAR_RADIUS + SPAWN_DROP,
                     SPAWN_RING * std::sin(angle));
}

glm::quat ArenaScript::CarSpawnRotation(int car) const
{
    const float angle = 2.0f * 3.14159265f * static_cast<float>(car) / static_cast<float>(cars);
    return glm::angleAxis(angle, glm::vec3(0, 1, 0));
}

float ArenaScript::CarYawRate(int car) const
{
    // Rates grow from 0.2 for car 0 to 0.58 for car 19, and even cars turn the opposite way to odd
    // ones.
    const float rate = 0.2f + 0.02f * static_cast<float>(car);
    return (car & 1) ? rate : -rate;
}

glm::vec3 ArenaScript::DriveForce(const glm::quat& rotation, const glm::vec3& velocity) const
{
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    // Vertical speed is left out, so falling neither uses up the speed cap nor adds drag. Facing
    // +z at velocity (1, 0, 3), the force is (-4, 0, 12).
    const glm::vec3 flat(velocity.x, 0.0f, velocity.z);
    const glm::vec3 lateral = right * glm::dot(flat, right);
    const glm::vec3 push =
        glm::dot(flat, flat) < MAX_SPEED * MAX_SPEED ? forward * DRIVE_FORCE : glm::vec3(0.0f);
    return push - lateral * SIDE_DRAG;
}

void ArenaScript::Advance()
{
    changes.clear();
    stillBusy.clear();
    for (const int t : busy)
    {
        Tile& tile = tiles[static_cast<std::size_t>(t)];
        switch (tile.phase)
        {
        case Phase::Rest:
            break;
        case Phase::Sinking:
            tile.height -= SINK_SPEED * STEP;
            if (tile.height < HIDDEN_DEPTH)
            {
                tile.phase = Phase::Hidden;
                tile.timer = HIDDEN_TIME;
                // At 0.04 m a step, sinking from rest takes about 15 steps. The tile is then
                // absent for about 50 steps, with no further change reported until it reappears.
                changes.push_back({t, tile.height, false, false, true});
            }
            else
            {
                changes.push_back({t, tile.height, true, false, false});
            }
            break;
        case Phase::Hidden:
            tile.timer -= STEP;
            if (tile.timer <= 0.0f)
            {
                tile.phase = Phase::Rising;
                tile.height = HIDDEN_DEPTH;
                changes.push_back({t, tile.height, true, true, false});
            }
            break;
        case Phase::Rising:
            // The clamp brings the tile to rest at exactly 0, and that last move is still reported
            // below.
            tile.height = std::min(0.0f, tile.height + SINK_SPEED * STEP);
            if (tile.height >= 0.0f)
            {
                tile.phase = Phase::Rest;
            }
            changes.push_back({t, tile.height, true, false, false});
            break;
        }
        if (tile.phase != Phase::Rest)
        {
            stillBusy.push_back(t);
        }
    }
    busy.swap(stillBusy);
    // Refilling after the loop means a newly chosen tile first moves, and first shows in changes,
    // on the next Advance. A tile that has just come to rest may be drawn again.
    while (static_cast<int>(busy.size()) < BUSY_TILES)
    {
        const int t = static_cast<int>(Next() % static_cast<std::uint32_t>(TileCount()));
        if (tiles[static_cast<std::size_t>(t)].phase == Phase::Rest)
        {
            StartSinking(t);
        }
    }
}

} // namespace Bench
