/*
 * Plays the scripted match on PhysicsWorld, with each car a body carrying a solid capsule and a
 * larger-purpose trigger capsule. The constructor builds the arena and a table telling which
 * collider indices are tiles. Step then feeds in driving and tile changes, advances the world once
 * and sorts the reported trigger events into counts with that table.
 */
#include <vector>

#include "IArenaWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace Bench
{
namespace
{

using namespace Engine;

constexpr int TILE_LAYER = 1;
constexpr int CAR_LAYER = 2;
constexpr int GROUND_LAYER = 3;

class OurArena final : public IArenaWorld
{
public:
    explicit OurArena(const ArenaScript& script)
    {
        ColliderDesc ground;
        ground.shape = ShapeDesc::Box(glm::vec3(100.0f, 1.0f, 100.0f));
        ground.position = glm::vec3(0.0f, ArenaScript::GROUND_Y - 1.0f, 0.0f);
        ground.layer = GROUND_LAYER;
        // isTile is looked up by ColliderId::index, so entries follow the order of creation: the
        // ground first, then the tiles, then the cars' colliders.
        isTile.push_back(false);
        world.CreateCollider(ground);

        ColliderDesc tile;
        tile.shape = HexagonPrism(ArenaScript::TILE_RADIUS, ArenaScript::TILE_HEIGHT);
        tile.rotation = script.TileRotation();
        tile.layer = TILE_LAYER;
        for (int t = 0; t < script.TileCount(); ++t)
        {
            tile.position = script.TilePosition(t);
            const ColliderId id = world.CreateCollider(tile);
            tiles.push_back(id);
            // Grows the table to reach this index. It relies on indices that rise from tile to
            // tile, as a lower one would cut off earlier entries.
            isTile.resize(id.index + 1, false);
            isTile[id.index] = true;
        }
        for (int c = 0; c < script.Cars(); ++c)
        {
            BodyDesc body;
            body.mass = ArenaScript::CAR_MASS;
            body.position = script.CarSpawn(c);
            body.rotation = script.CarSpawnRotation(c);
            // Rotation about x and z is locked, which leaves the car free to yaw but not to tip.
            body.freezeRotation = glm::bvec3(true, false, true);
            const BodyId car = world.CreateBody(body);
            ColliderDesc solid;
            solid.shape = ShapeDesc::Capsule(ArenaScript::CAR_RADIUS, ArenaScript::CAR_LENGTH, 2);
            solid.body = car;
            solid.layer = CAR_LAYER;
            world.CreateCollider(solid);
            // The copy keeps the car's body and layer; only the shape and the trigger flag differ.
            ColliderDesc trigger = solid;
            trigger.shape = ShapeDesc::Capsule(ArenaScript::TRIGGER_RADIUS, ArenaScript::TRIGGER_LENGTH, 2);
            trigger.isTrigger = true;
            world.CreateCollider(trigger);
            cars.push_back(car);
        }
        // Two colliders per car: with 900 tiles and 20 cars the table ends at 1 + 900 + 40 = 941
        // entries. An event naming a car's collider then reads false instead of running past the
        // end.
        isTile.resize(isTile.size() + 2 * static_cast<std::size_t>(script.Cars()), false);
    }

    void Step(const ArenaScript& script) override
    {
        for (int c = 0; c < script.Cars(); ++c)
        {
            const BodyId car = cars[static_cast<std::size_t>(c)];
            const Pose pose = world.BodyPose(car);
            // A fallen car is put back before its pose is used further, but `pose` still holds the
            // rotation from before the respawn when the drive force is computed.
            if (pose.position.y < ArenaScript::FALLEN_Y)
            {
                world.SetBodyPose(car, script.CarSpawn(c), script.CarSpawnRotation(c));
                world.SetVelocity(car, glm::vec3(0.0f));
                ++counts.respawns;
            }
            world.AddForce(car, script.DriveForce(pose.rotation, world.Velocity(car)));
            world.SetAngularVelocity(car, glm::vec3(0.0f, script.CarYawRate(c), 0.0f));
        }
        for (const ArenaScript::TileChange& change : script.Changes())
        {
            const ColliderId tile = tiles[static_cast<std::size_t>(change.tile)];
            if (change.vanished)
            {
                world.SetColliderEnabled(tile, false);
                continue;
            }
            glm::vec3 position = script.TilePosition(change.tile);
            position.y = change.height;
            // The pose is set before the tile is enabled, so it reappears at its new height.
            world.SetColliderPose(tile, position, script.TileRotation());
            if (change.appeared)
            {
                world.SetColliderEnabled(tile, true);
            }
        }
        world.Step(ArenaScript::STEP);
        // Read after the step, whose enters and exits these are; no comparison with an earlier
        // step is needed here.
        for (const TriggerEvent& e : world.Triggers())
        {
            const bool tileEvent = isTile[e.other.index];
            (e.enter ? (tileEvent ? counts.tileEnters : counts.otherEnters)
                     : (tileEvent ? counts.tileExits : counts.otherExits)) += 1;
        }
    }

    TriggerCounts Counts() const override { return counts; }

    std::vector<CarPose> CarPoses() const override
    {
        std::vector<CarPose> poses;
        for (const BodyId car : cars)
        {
            const Pose pose = world.BodyPose(car);
            poses.push_back({pose.position, pose.rotation});
        }
        return poses;
    }

    // Needs at least one pose per car, in the order the cars were created; velocities are not set
    // here.
    void PlaceCars(const std::vector<CarPose>& poses) override
    {
        for (std::size_t c = 0; c < cars.size(); ++c)
        {
            world.SetBodyPose(cars[c], poses[c].position, poses[c].rotation);
        }
    }

private:
    PhysicsWorld world;
    std::vector<ColliderId> tiles;
    std::vector<BodyId> cars;
    std::vector<bool> isTile;
    TriggerCounts counts;
};

} // namespace

std::unique_ptr<IArenaWorld> MakeOurArena(const ArenaScript& script)
{
    return std::make_unique<OurArena>(script);
}

} // namespace Bench
