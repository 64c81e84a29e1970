// Ray casts and sphere overlaps between steps.

#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace PhysicsTest;

namespace
{

// In this scene only the floor leaves layer 0, so one mask bit can drop it or single it out.
constexpr int FLOOR_LAYER = 3;

// A floor (top at y = 0) with a deeper slab under it, a caster standing above it and a trigger
// between the two.
class RayScene : public ::testing::Test
{
protected:
    // Runs before each case, so each ray meets a fresh scene. Down the line x = z = 0 the upper
    // surfaces lie at y = 3 (caster, 2 plus half its height of 2), 0.75 (zone), 0 (floor) and -2.5
    // (slab). The distances in the case table are the origin's height minus these, so moving
    // anything here means reworking the table.
    void SetUp() override
    {
        floor = AddStatic(world, ShapeDesc::Box(glm::vec3(5, 0.5f, 5)), glm::vec3(0, -0.5f, 0), FLOOR_LAYER);
        slab = AddStatic(world, ShapeDesc::Box(glm::vec3(5, 0.5f, 5)), glm::vec3(0, -3.0f, 0));
        // Kinematic, so gravity does not pull the caster down during the step below.
        caster = AddBody(world, glm::vec3(0, 2, 0), BodyType::Kinematic);
        casterCollider = Attach(world, caster, ShapeDesc::Capsule(0.5f, 2.0f, 1));
        zone = AddStatic(world, ShapeDesc::Box(glm::vec3(0.5f, 0.25f, 0.5f)), glm::vec3(0, 0.5f, 0), 0, true);
        world.Step(DT);
    }

    PhysicsWorld world;
    ColliderId floor, slab, casterCollider, zone;
    BodyId caster;
};

// One downward ray and the answer it should get. In mask, bit n lets layer n through; distance is
// not looked at when expected is 0.
struct RayCase
{
    const char* name;
    float originY;
    std::uint32_t mask;
    bool ignoreCaster;
    bool hitTriggers;
    float maxDistance;
    int expected; // 0 none, 1 floor, 2 slab, 3 caster, 4 zone
    float distance;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const RayCase& c, std::ostream* os)
{
    *os << c.name;
}

class RayCaseTest : public RayScene, public ::testing::WithParamInterface<RayCase>
{
};

} // namespace

TEST_P(RayCaseTest, HitsTheNearestAllowedCollider)
{
    // The direction has length 2 on purpose: both the limit and the reported distance must be in
    // metres, not in multiples of the direction. If the limit were scaled, "too_short" would reach
    // 7 m instead of 3.5 m and hit the floor at 4 m.
    const RayCase& c = GetParam();
    const std::optional<RayHit> hit =
        world.Raycast(glm::vec3(0, c.originY, 0), glm::vec3(0, -2, 0), c.maxDistance, c.mask,
                      c.ignoreCaster ? caster : BodyId{}, c.hitTriggers);
    // Indexed by RayCase::expected, so the order must match the numbering there. Entry 0 only
    // fills the place, as that case returns before the lookup.
    const ColliderId targets[] = {{}, floor, slab, casterCollider, zone};
    if (c.expected == 0)
    {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, targets[c.expected]);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, c.originY - c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

// "floor_masked_out" clears bit 3, so the ray goes on to the slab at 4 + 2.5 = 6.5.
// "only_floor_layer" neither skips the caster nor leaves out triggers, yet the mask alone removes
// both. "starts_inside_floor" begins at y = -0.2, within the floor box, and must report the slab
// 2.3 m below rather than the floor. The names become test names, so they must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayCaseTest,
    ::testing::Values(RayCase{"caster_first", 4, ALL_LAYERS, false, false, 10, 3, 1.0f},
                      RayCase{"caster_skipped", 4, ALL_LAYERS, true, false, 10, 1, 4.0f},
                      RayCase{"trigger_when_asked", 4, ALL_LAYERS, true, true, 10, 4, 3.25f},
                      RayCase{"floor_masked_out", 4, ~(1u << FLOOR_LAYER), true, false, 10, 2, 6.5f},
                      RayCase{"only_floor_layer", 4, 1u << FLOOR_LAYER, false, true, 10, 1, 4.0f},
                      RayCase{"starts_inside_floor", -0.2f, ALL_LAYERS, false, false, 10, 2, 2.3f},
                      RayCase{"too_short", 4, ALL_LAYERS, true, false, 3.5f, 0, 0.0f}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(ShapeSurfaceTest, HexagonTileFacesSitWhereDescribed)
{
    PhysicsWorld world;
    const ColliderId tile = AddTile(world, glm::vec3(0));
    const auto side = world.Raycast(glm::vec3(5, 0, 0), glm::vec3(-1, 0, 0), 10.0f);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->collider, tile);
    // Without the hull's margin taken off, the face would stand 0.04 m out.
    EXPECT_NEAR(side->point.x, TILE_PITCH / 2, 1e-3f);
    const auto top = world.Raycast(glm::vec3(0.3f, 5, 0.2f), glm::vec3(0, -1, 0), 10.0f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->point.y, 0.3f, 1e-3f);
}

TEST(ShapeSurfaceTest, RaysMeetATippedTileOnItsTopFaceAndGrazeItsRoundedEdge)
{
    PhysicsWorld world;
    // The 15 degree turn about y leaves the tile's axis upright and the 30 degree tip then leans
    // it, so up is about (0, 0.866, 0.5) and topOffset about 1.166.
    const glm::quat tip = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                          glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 1, 0));
    const ColliderId tile =
        AddStatic(world, HexagonPrism(1.0f, 0.6f), glm::vec3(0, 1, 0), 0, false, tip * TileTurn());
    const glm::vec3 up = tip * glm::vec3(0, 1, 0);
    const float topOffset = glm::dot(up, glm::vec3(0, 1, 0)) + 0.3f; // the top face's plane: up . x = this

    struct Case
    {
        float x;
        float z;
        float tolerance; // metres off the face plane
    };
    // Inside the top face, then close enough to its rim that the hull's 4 cm rounding decides.
    for (const Case c : {Case{0.0f, 0.0f, 1e-4f}, Case{0.3f, -0.2f, 1e-4f}, Case{-0.4f, 0.35f, 1e-4f},
                         Case{0.0f, 0.88f, 0.02f}})
    {
        const auto hit = world.Raycast(glm::vec3(c.x, 6, c.z), glm::vec3(0, -1, 0), 10.0f);
        ASSERT_TRUE(hit.has_value()) << c.x << " " << c.z;
        EXPECT_EQ(hit->collider, tile);
        EXPECT_NEAR(glm::dot(up, hit->point), topOffset, c.tolerance) << c.x << " " << c.z;
        EXPECT_NEAR(hit->distance, 6.0f - hit->point.y, 1e-4f);
        // The normal is compared only at the three points well inside the face; the rim point has
        // the wide tolerance and is let off.
        if (c.tolerance < 1e-3f)
        {
            EXPECT_LT(glm::length(hit->normal - up), 1e-4f) << c.x << " " << c.z;
        }
    }
    // Tipping about x leaves x coordinates alone, and no corner is more than 1 m from the axis, so
    // a ray at x = 1.2 passes by. The next ray ends at y = 2, while the top face lies at about
    // 1.35 under it.
    EXPECT_FALSE(world.Raycast(glm::vec3(1.2f, 6, 0), glm::vec3(0, -1, 0), 10.0f).has_value());
    EXPECT_FALSE(world.Raycast(glm::vec3(0, 6, 0), glm::vec3(0, -1, 0), 4.0f).has_value()) << "too short";
    // This ray runs through the tile's centre and meets a side turned 15 degrees away from it, at
    // about x = -0.866 / cos(15) = -0.897.
    const auto sideways = world.Raycast(glm::vec3(-5, 1, 0), glm::vec3(1, 0, 0), 10.0f);
    ASSERT_TRUE(sideways.has_value());
    EXPECT_EQ(sideways->collider, tile);
    EXPECT_LT(sideways->point.x, -0.8f);
}

TEST(RayWalkTest, ACrowdedFieldAnswersEveryRayWithTheNearestOfAllItsColliders)
{
    // Thirty colliders, each alone on its layer, piled so that most rays pass through several boxes:
    // tiles at three heights over one another, boxes, moving bodies and a trigger. The nearest hit of
    // a ray through all of them must be the nearest of the rays that see one layer each.
    PhysicsWorld world;
    // Collider i sits on layer i + 1: tiles on 1 to 18, boxes on 19 to 24, bodies on 25 to 29 and
    // the trigger on 30. The single-layer casts below rely on this, so anything added must keep
    // both the order and the numbering.
    std::vector<ColliderId> colliders;
    for (int i = 0; i < 18; ++i)
    {
        const float x = static_cast<float>(i % 6) * TILE_PITCH * 0.5f;
        const float z = static_cast<float>(i / 6) * 1.1f;
        colliders.push_back(AddTile(world, glm::vec3(x, static_cast<float>(i % 3) * 0.7f, z), i + 1));
    }
    for (int i = 0; i < 6; ++i)
    {
        const glm::quat turn =
            glm::angleAxis(0.4f * static_cast<float>(i), glm::normalize(glm::vec3(1, 2, 0.5f)));
        colliders.push_back(AddStatic(world, ShapeDesc::Box(glm::vec3(0.4f, 0.3f, 0.5f)),
                                      glm::vec3(static_cast<float>(i) * 0.9f, 1.8f, 1.0f), 19 + i, false,
                                      turn));
    }
    for (int i = 0; i < 5; ++i)
    {
        const BodyId body = AddBody(world, glm::vec3(static_cast<float>(i) * 1.1f, 2.6f, 1.2f));
        colliders.push_back(Attach(world, body, ShapeDesc::Capsule(0.4f, 1.4f, 2), false, 25 + i));
    }
    colliders.push_back(
        AddStatic(world, ShapeDesc::Box(glm::vec3(3, 0.5f, 2)), glm::vec3(2, 1, 1), 30, true));
    StepN(world, 5); // the bodies fall a little and their bounds move in the broadphase's tree

    std::uint32_t seed = 2024u;
    // Unsigned overflow wraps, which the generator relies on. The upper 24 bits fit a float
    // exactly, so the result is at least 0 and below 1.
    const auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int hits = 0;
    for (int ray = 0; ray < 600; ++ray)
    {
        const glm::vec3 origin(next() * 9.0f - 1.0f, 4.0f + next() * 2.0f, next() * 4.0f - 1.0f);
        // Straight down, steep, and nearly level rays.
        const glm::vec3 direction =
            ray % 3 == 0 ? glm::vec3(0, -1, 0)
                         : glm::vec3(next() - 0.5f, ray % 3 == 1 ? -1.0f : -0.15f, next() - 0.5f);
        // Alternating by 2 against the direction's cycle of 3 casts every kind of ray both with
        // and without triggers.
        const bool triggers = ray % 2 == 0;
        const auto all = world.Raycast(origin, direction, 12.0f, ALL_LAYERS, {}, triggers);
        std::optional<RayHit> nearest;
        std::vector<ColliderId> tied; // level tiles side by side can be met at the very same distance
        for (std::size_t i = 0; i < colliders.size(); ++i)
        {
            const auto alone =
                world.Raycast(origin, direction, 12.0f, 1u << (static_cast<int>(i) + 1), {}, triggers);
            // An equal distance joins the tied list and a strictly smaller one empties it first.
            // Distances 3.0, 2.5, 2.5 leave the last two colliders in the list.
            if (alone && (!nearest || alone->distance <= nearest->distance))
            {
                if (nearest && alone->distance < nearest->distance)
                {
                    tied.clear();
                }
                nearest = alone;
                tied.push_back(alone->collider);
            }
        }
        ASSERT_EQ(all.has_value(), nearest.has_value()) << "ray " << ray;
        if (all)
        {
            ++hits;
            // Compared exactly: the other colliders in the world must not change the distance by
            // even a rounding step. Which of the tied colliders is reported is left open.
            EXPECT_EQ(all->distance, nearest->distance) << "ray " << ray;
            EXPECT_NE(std::find(tied.begin(), tied.end(), all->collider), tied.end()) << "ray " << ray;
        }
    }
    // Guards against a pass in which nearly all rays miss and only "no hit" is compared with "no
    // hit".
    EXPECT_GT(hits, 200) << "most rays should meet the pile";
}

TEST(SphereQueryTest, ReportsRealShapeOverlapsOnAllowedLayers)
{
    // No step is taken in this test, so queries must see colliders as soon as they are created,
    // and the disabling further down at once.
    PhysicsWorld world;
    const ColliderId box = AddStatic(world, ShapeDesc::Box(glm::vec3(0.5f)), glm::vec3(0), 1);
    const BodyId body = AddBody(world, glm::vec3(2, 0, 0), BodyType::Dynamic, 1.0f, false);
    const ColliderId ball = Attach(world, body, ShapeDesc::Sphere(0.5f), false, 2);
    const ColliderId zone = AddStatic(world, ShapeDesc::Box(glm::vec3(0.5f)), glm::vec3(0, 0, 2), 1, true);
    const ColliderId tile = AddTile(world, glm::vec3(10, 0, 0));

    // The sphere's centre is 0.5 m from both the box's face and the ball's surface, so radius 0.6
    // reaches both and 0.4 neither. The lists are compared in order, box before ball.
    EXPECT_EQ(world.OverlapSphere(glm::vec3(1, 0, 0), 0.6f), (std::vector<ColliderId>{box, ball}));
    EXPECT_EQ(world.OverlapSphere(glm::vec3(1, 0, 0), 0.6f, 1u << 2), (std::vector<ColliderId>{ball}));
    EXPECT_TRUE(world.OverlapSphere(glm::vec3(1, 0, 0), 0.4f).empty());
    // From z = 1.2 the box's face is 0.7 m away and the zone's 0.3 m, so radius 0.35 touches only
    // the trigger, which is reported only when asked for.
    EXPECT_TRUE(world.OverlapSphere(glm::vec3(0, 0, 1.2f), 0.35f).empty());
    EXPECT_EQ(world.OverlapSphere(glm::vec3(0, 0, 1.2f), 0.35f, ALL_LAYERS, true),
              (std::vector<ColliderId>{zone}));
    // Inside the tile's bounding box corner, outside the prism.
    EXPECT_FALSE(world.CheckSphere(glm::vec3(10 + TILE_PITCH / 2 - 0.05f, 0, 0.95f), 0.3f));
    // The tile's top is at y = 0.3, 0.2 m below the sphere's centre.
    EXPECT_TRUE(world.CheckSphere(glm::vec3(10, 0.5f, 0), 0.3f));
    EXPECT_EQ(world.OverlapSphere(glm::vec3(10, 0.5f, 0), 0.3f), (std::vector<ColliderId>{tile}));

    world.SetColliderEnabled(box, false);
    EXPECT_EQ(world.OverlapSphere(glm::vec3(1, 0, 0), 0.6f), (std::vector<ColliderId>{ball}));

    // The caller's list is replaced, not added to, and a check between queries leaves it alone.
    std::vector<ColliderId> kept{tile, zone};
    world.OverlapSphere(glm::vec3(1, 0, 0), 0.6f, kept);
    EXPECT_EQ(kept, (std::vector<ColliderId>{ball}));
    EXPECT_TRUE(world.CheckSphere(glm::vec3(10, 0.5f, 0), 0.3f));
    EXPECT_EQ(kept, (std::vector<ColliderId>{ball}));
    world.OverlapSphere(glm::vec3(0, 0, 1.2f), 0.35f, kept, ALL_LAYERS, true);
    EXPECT_EQ(kept, (std::vector<ColliderId>{zone}));
    // A query that finds nothing must still empty the list, or the zone from the call before would
    // remain.
    world.OverlapSphere(glm::vec3(50, 0, 0), 0.35f, kept);
    EXPECT_TRUE(kept.empty());
}
