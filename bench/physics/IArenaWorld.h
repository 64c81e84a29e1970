#pragma once
// One physics world playing the benchmark's scripted match.

#include <cstdint>
#include <memory>
#include <vector>

#include "ArenaScript.h"

namespace Bench
{

/// Trigger enters and exits seen by the cars' trigger capsules over a run.
struct TriggerCounts
{
    std::int64_t tileEnters = 0;  ///< a car trigger began overlapping a tile
    std::int64_t tileExits = 0;   ///< ... stopped overlapping a tile
    std::int64_t otherEnters = 0; ///< began overlapping another car, car trigger or the ground
    std::int64_t otherExits = 0;  ///< stopped overlapping one of those
    std::int64_t respawns = 0;    ///< cars that fell and were put back

    friend bool operator==(const TriggerCounts&, const TriggerCounts&) = default;
};

/// Where one car is.
struct CarPose
{
    glm::vec3 position; ///< metres
    glm::quat rotation; ///< world rotation
};

/// A world that plays the script one physics step at a time.
class IArenaWorld
{
public:
    virtual ~IArenaWorld() = default;
    /// Applies the script's tile changes and the cars' driving, steps once and counts triggers.
    virtual void Step(const ArenaScript& script) = 0;
    /// Counts so far.
    virtual TriggerCounts Counts() const = 0;
    /// Every car's pose now.
    virtual std::vector<CarPose> CarPoses() const = 0;
    /// Teleports every car (before the next Step), so two worlds can test triggers on the same poses.
    virtual void PlaceCars(const std::vector<CarPose>& poses) = 0;
};

/// The arena on Engine::PhysicsWorld.
std::unique_ptr<IArenaWorld> MakeOurArena(const ArenaScript& script);
/// The same arena in a bare, default-configured Bullet world with ghost-object triggers.
std::unique_ptr<IArenaWorld> MakeBareArena(const ArenaScript& script);

} // namespace Bench
