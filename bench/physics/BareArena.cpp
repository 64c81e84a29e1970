// The reference: Bullet as it comes, with ghost objects for the cars' triggers and their overlaps
// read from the contact manifolds (points at distance <= 0), diffed step by step.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "IArenaWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace Bench
{
namespace
{

using Engine::detail::MakeTransform;
using Engine::detail::ToBt;
using Engine::detail::ToGlm;

// User indices: what a Bullet object is, so manifolds can be read back.
constexpr int GROUND_ID = 0;
// Tile t gets index 1 + t, so tile 0 does not share index 0 with the ground.
constexpr int TILE_BASE = 1;
constexpr int CAR_BASE = 100000;
// Car c and its ghost use the same offset: ghost 200003 belongs to car 100003, which Note relies
// on. The ranges stay apart for up to 99,999 tiles and 100,000 cars.
constexpr int GHOST_BASE = 200000;

// Plays the script on plain Bullet objects. Cars, tiles and ghosts are found by position in their
// vectors, and the user index leads back from a contact manifold to the object. Nothing in Bullet
// ties a ghost to its car, so Step carries it along.
class BareArena final : public IArenaWorld
{
public:
    explicit BareArena(const ArenaScript& script)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        // The same geometry as ours, so both worlds collide exactly the same shapes.
        tileShape = Engine::detail::BuildShape(
                        Engine::HexagonPrism(ArenaScript::TILE_RADIUS, ArenaScript::TILE_HEIGHT))
                        .shape;
        carShape = Engine::detail::BuildShape(
                       Engine::ShapeDesc::Capsule(ArenaScript::CAR_RADIUS, ArenaScript::CAR_LENGTH, 2))
                       .shape;
        triggerShape = Engine::detail::BuildShape(Engine::ShapeDesc::Capsule(ArenaScript::TRIGGER_RADIUS,
                                                                             ArenaScript::TRIGGER_LENGTH, 2))
                           .shape;
        groundShape = std::make_unique<btBoxShape>(btVector3(100.0f, 1.0f, 100.0f));

        // btBoxShape takes half extents, so the box is two units thick and its centre lies one
        // unit below GROUND_Y to bring the top face to that height.
        ground = StaticBody(groundShape.get(), btTransform(btQuaternion::getIdentity(),
                                                           btVector3(0, ArenaScript::GROUND_Y - 1.0f, 0)));
        ground->setUserIndex(GROUND_ID);
        world.addRigidBody(ground.get());
        for (int t = 0; t < script.TileCount(); ++t)
        {
            tiles.push_back(
                StaticBody(tileShape.get(), MakeTransform(script.TilePosition(t), script.TileRotation())));
            tiles.back()->setUserIndex(TILE_BASE + t);
            world.addRigidBody(tiles.back().get());
        }
        for (int c = 0; c < script.Cars(); ++c)
        {
            btVector3 inertia(0, 0, 0);
            carShape->calculateLocalInertia(ArenaScript::CAR_MASS, inertia);
            // There is no motion state, so the body starts at m_startWorldTransform, and the pose
            // is read and written on the body itself.
            btRigidBody::btRigidBodyConstructionInfo info(ArenaScript::CAR_MASS, nullptr, carShape.get(),
                                                          inertia);
            info.m_startWorldTransform = MakeTransform(script.CarSpawn(c), script.CarSpawnRotation(c));
            cars.push_back(std::make_unique<btRigidBody>(info));
            // Contacts can turn a car about the vertical axis only, so it never tips over.
            cars.back()->setAngularFactor(btVector3(0, 1, 0));
            cars.back()->setUserIndex(CAR_BASE + c);
            world.addRigidBody(cars.back().get());

            ghosts.push_back(std::make_unique<btGhostObject>());
            ghosts.back()->setCollisionShape(triggerShape.get());
            // The flag keeps the solver from pushing anything off the trigger, while contact
            // manifolds are still made for CountTriggers to read.
            ghosts.back()->setCollisionFlags(ghosts.back()->getCollisionFlags() |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
            ghosts.back()->setWorldTransform(cars.back()->getWorldTransform());
            ghosts.back()->setUserIndex(GHOST_BASE + c);
            // The dynamics world's default filter files a bare collision object as static, and
            // static objects never meet static tiles: a trigger has to ask for everything.
            world.addCollisionObject(ghosts.back().get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::AllFilter);
        }
    }

    // The world keeps raw pointers and, being declared before the bodies, is destroyed after them.
    // Each object therefore has to leave the world before its unique_ptr frees it.
    ~BareArena() override
    {
        for (auto& g : ghosts)
        {
            world.removeCollisionObject(g.get());
        }
        for (auto& c : cars)
        {
            world.removeRigidBody(c.get());
        }
        for (std::size_t t = 0; t < tiles.size(); ++t)
        {
            // Tiles that Step made vanish are out of the world already and must not be removed
            // twice.
            if (tiles[t]->isInWorld())
            {
                world.removeRigidBody(tiles[t].get());
            }
        }
        world.removeRigidBody(ground.get());
    }

    void Step(const ArenaScript& script) override
    {
        for (int c = 0; c < script.Cars(); ++c)
        {
            btRigidBody& car = *cars[static_cast<std::size_t>(c)];
            // The respawn comes first, so the drive force below is worked out from the spawn
            // rotation and zero velocity. The old spin needs no reset, since the yaw rate is
            // overwritten for each car anyway.
            if (car.getWorldTransform().getOrigin().y() < ArenaScript::FALLEN_Y)
            {
                const btTransform spawn = MakeTransform(script.CarSpawn(c), script.CarSpawnRotation(c));
                car.setWorldTransform(spawn);
                car.setInterpolationWorldTransform(spawn);
                car.setLinearVelocity(btVector3(0, 0, 0));
                ++counts.respawns;
            }
            const glm::vec3 force = script.DriveForce(ToGlm(car.getWorldTransform().getRotation()),
                                                      ToGlm(car.getLinearVelocity()));
            car.applyCentralForce(ToBt(force));
            car.setAngularVelocity(btVector3(0, script.CarYawRate(c), 0));
            // Bullet puts slow bodies to sleep, and a sleeping car would not respond to its force.
            car.activate(true);
            // Bullet detects collisions before it moves the bodies, so the ghost has to be at the
            // car's pose before the step. The overlaps counted are those at the start of the step.
            ghosts[static_cast<std::size_t>(c)]->setWorldTransform(car.getWorldTransform());
        }
        for (const ArenaScript::TileChange& change : script.Changes())
        {
            btRigidBody& tile = *tiles[static_cast<std::size_t>(change.tile)];
            if (change.vanished)
            {
                // Removing the body also drops its contact pairs, so a ghost that touched the tile
                // counts an exit in this same step.
                world.removeRigidBody(&tile);
                continue;
            }
            glm::vec3 position = script.TilePosition(change.tile);
            position.y = change.height;
            // The pose is set before a returning tile is added, so it enters the broadphase at its
            // new place. A tile still in the world is just moved: by default Bullet refreshes the
            // bounds of static objects each step too.
            tile.setWorldTransform(MakeTransform(position, script.TileRotation()));
            if (change.appeared)
            {
                world.addRigidBody(&tile);
            }
        }
        // Zero substeps makes Bullet take one step of exactly STEP, with no time carried over to
        // the next call.
        world.stepSimulation(ArenaScript::STEP, 0, ArenaScript::STEP);
        CountTriggers();
    }

    TriggerCounts Counts() const override { return counts; }

    std::vector<CarPose> CarPoses() const override
    {
        std::vector<CarPose> poses;
        for (const auto& car : cars)
        {
            const btTransform& t = car->getWorldTransform();
            poses.push_back({ToGlm(t.getOrigin()), ToGlm(t.getRotation())});
        }
        return poses;
    }

    // Needs at least one pose per car, in car order. Velocities are kept, and the ghosts follow
    // when the next Step copies the cars' poses.
    void PlaceCars(const std::vector<CarPose>& poses) override
    {
        for (std::size_t c = 0; c < cars.size(); ++c)
        {
            const btTransform pose = MakeTransform(poses[c].position, poses[c].rotation);
            cars[c]->setWorldTransform(pose);
            cars[c]->setInterpolationWorldTransform(pose);
            cars[c]->activate(true);
        }
    }

private:
    static std::unique_ptr<btRigidBody> StaticBody(btCollisionShape* shape, const btTransform& pose)
    {
        // Zero mass makes the body static.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_startWorldTransform = pose;
        return std::make_unique<btRigidBody>(info);
    }

    // Builds the sorted list of overlaps for this step and compares it with the last one: a pair
    // found only now is an enter, a pair found only before is an exit.
    void CountTriggers()
    {
        current.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
        {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            bool touching = false;
            for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            {
                // Bullet also keeps points for shapes that are merely close, with a positive
                // distance. One point at zero or below is enough to count as touching.
                touching = manifold->getContactPoint(p).getDistance() <= 0;
            }
            if (!touching)
            {
                continue;
            }
            const int a = manifold->getBody0()->getUserIndex();
            const int b = manifold->getBody1()->getUserIndex();
            // A ghost can be either body of the manifold, so both orders are tried. Two touching
            // ghosts are recorded twice, once from each side.
            Note(a, b);
            Note(b, a);
        }
        // set_difference needs both ranges sorted; previous already is, being the sorted list of
        // the step before.
        std::sort(current.begin(), current.end());
        std::vector<std::pair<int, int>> entered, left;
        // With previous {(200000,1), (200000,2)} and current {(200000,2), (200000,3)}, entered
        // gets (200000,3) and left gets (200000,1): one tile enter and one tile exit.
        std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                            std::back_inserter(entered));
        std::set_difference(previous.begin(), previous.end(), current.begin(), current.end(),
                            std::back_inserter(left));
        for (const auto& e : entered)
        {
            (IsTile(e.second) ? counts.tileEnters : counts.otherEnters) += 1;
        }
        for (const auto& e : left)
        {
            (IsTile(e.second) ? counts.tileExits : counts.otherExits) += 1;
        }
        // This step's pairs become the next baseline, and the old buffer is reused once cleared.
        previous.swap(current);
    }

    // Records `other` for a ghost, except the ghost's own car.
    void Note(int ghost, int other)
    {
        // Indices below GHOST_BASE are dropped here, so a car resting on a tile is not a trigger
        // overlap.
        if (ghost >= GHOST_BASE && other != CAR_BASE + (ghost - GHOST_BASE))
        {
            current.emplace_back(ghost, other);
        }
    }

    // The ground (0), cars and ghosts fall outside this range and count as "other".
    static bool IsTile(int id) { return id >= TILE_BASE && id < CAR_BASE; }

    // The world holds pointers to the four members above it, so they must stay declared first:
    // built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Bodies and ghosts point to these shapes without owning them, so the shapes are declared
    // earlier and outlive them.
    std::unique_ptr<btCollisionShape> tileShape, carShape, triggerShape, groundShape;
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> tiles, cars;
    std::vector<std::unique_ptr<btGhostObject>> ghosts;
    // (ghost index, other index) pairs touching in the last step and in this one.
    std::vector<std::pair<int, int>> previous, current;
    TriggerCounts counts;
};

} // namespace

std::unique_ptr<IArenaWorld> MakeBareArena(const ArenaScript& script)
{
    return std::make_unique<BareArena>(script);
}

} // namespace Bench
