// The prism test for spheres and capsules against tiles and boxes, against the general search on
// the same cores, over poses gathered around every feature of the prism.

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/detail/Gjk.h"
#include "engine/physics/detail/PrismOverlap.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "support/CaseName.h"

using namespace Engine;
using glm::dvec3;

namespace
{

// A car's trigger capsule: radius and half the length of its core, metres.
constexpr double CAPSULE_RADIUS = 0.55;
constexpr double CAPSULE_HALF_CORE = 0.3;
// Poses this close to touching are rounding's to decide, so neither answer is compared there.
constexpr double UNDECIDABLE = 1e-9;

struct Segment
{
    dvec3 q0;
    dvec3 q1;
};

// A segment of the given half length through centre, turned by yaw about y and tilted from level.
Segment Place(const dvec3& centre, double halfLength, double yaw, double tilt)
{
    const dvec3 along(std::sin(yaw) * std::cos(tilt), std::sin(tilt), std::cos(yaw) * std::cos(tilt));
    return {centre - along * halfLength, centre + along * halfLength};
}

struct Solid
{
    detail::TestShape test;
    double apothem = 0.0; // metres from the axis to the middle of a side of the core
};

struct PoseCase
{
    std::string name;
    bool box;       // the box instead of the tile
    bool level;     // every pose keeps its height, so the prism test must decide each one
    double halfLen; // half core length of the round shape: 0 is a sphere
    std::function<Segment(std::mt19937&, const Solid&, double radius, double halfLen)> pose;
};

double Uniform(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// Somewhere just inside or just outside touching distance.
double NearTouch(std::mt19937& rng, double radius)
{
    return radius + Uniform(rng, -2e-3, 2e-3);
}

const detail::PrismCore& Prism(const Solid& solid)
{
    return *solid.test.prism;
}

dvec3 Corner(const Solid& solid, std::size_t i, bool top)
{
    const glm::dvec2& c = Prism(solid).polygon[i % Prism(solid).corners];
    return {c.x, top ? Prism(solid).top : Prism(solid).bottom, c.y};
}

const PoseCase CASES[] = {
    {"level capsules touching the top face", false, true, CAPSULE_HALF_CORE,
     [](std::mt19937& rng, const Solid& s, double radius, double half)
     {
         const dvec3 centre(Uniform(rng, -0.7, 0.7), Prism(s).top + NearTouch(rng, radius),
                            Uniform(rng, -0.7, 0.7));
         return Place(centre, half, Uniform(rng, 0, 6.3), 0.0);
     }},
    {"level capsules just beside a side", false, true, CAPSULE_HALF_CORE,
     [](std::mt19937& rng, const Solid& s, double radius, double half)
     {
         const std::size_t side = rng() % Prism(s).corners;
         const dvec3 a = Corner(s, side, false);
         const dvec3 b = Corner(s, side + 1, false);
         const dvec3 outward = glm::normalize(dvec3(b.z - a.z, 0, a.x - b.x));
         const dvec3 middle = (a + b) * 0.5 + outward * NearTouch(rng, radius);
         const double yaw = std::atan2(b.x - a.x, b.z - a.z);
         // Parallel to the side, so the nearest point is the capsule's flank.
         return Place(middle + dvec3(0, Uniform(rng, Prism(s).bottom, Prism(s).top), 0), half, yaw, 0.0);
     }},
    {"level capsules across the top rim", false, true, CAPSULE_HALF_CORE,
     [](std::mt19937& rng, const Solid& s, double radius, double half)
     {
         const std::size_t side = rng() % Prism(s).corners;
         const dvec3 rim = glm::mix(Corner(s, side, true), Corner(s, side + 1, true), Uniform(rng, 0.1, 0.9));
         const dvec3 outward = glm::normalize(dvec3(rim.x, 0, rim.z));
         const double angle = Uniform(rng, 0.05, 1.5);
         const dvec3 away = outward * std::cos(angle) + dvec3(0, std::sin(angle), 0);
         return Place(rim + away * NearTouch(rng, radius), half, Uniform(rng, 0, 6.3), 0.0);
     }},
    {"spheres around the corners", false, true, 0.0,
     [](std::mt19937& rng, const Solid& s, double radius, double half)
     {
         const dvec3 corner = Corner(s, rng() % Prism(s).corners, rng() % 2 == 0);
         dvec3 away(Uniform(rng, -1, 1), Uniform(rng, -1, 1), Uniform(rng, -1, 1));
         away = glm::normalize(away + glm::normalize(corner));
         return Place(corner + away * NearTouch(rng, radius), half, 0.0, 0.0);
     }},
    {"level capsules passing through the core", false, true, CAPSULE_HALF_CORE,
     [](std::mt19937& rng, const Solid& s, double, double half)
     {
         const dvec3 centre(Uniform(rng, -0.5, 0.5), Uniform(rng, Prism(s).bottom, Prism(s).top),
                            Uniform(rng, -0.5, 0.5));
         return Place(centre, half, Uniform(rng, 0, 6.3), 0.0);
     }},
    {"tilted capsules anywhere near the tile", false, false, CAPSULE_HALF_CORE,
     [](std::mt19937& rng, const Solid& s, double radius, double half)
     {
         const double reach = s.apothem + radius + half;
         const dvec3 centre(Uniform(rng, -reach, reach), Uniform(rng, -0.3 - radius, 0.3 + radius),
                            Uniform(rng, -reach, reach));
         return Place(centre, half, Uniform(rng, 0, 6.3), Uniform(rng, -0.4, 0.4));
     }},
    {"level capsules around a box", true, true, CAPSULE_HALF_CORE,
     [](std::mt19937& rng, const Solid&, double, double half)
     {
         const dvec3 centre(Uniform(rng, -1.6, 1.6), Uniform(rng, -1.0, 1.0), Uniform(rng, -1.6, 1.6));
         return Place(centre, half, Uniform(rng, 0, 6.3), 0.0);
     }},
};

class PrismOverlapTest : public ::testing::TestWithParam<PoseCase>
{
};

} // namespace

TEST(PrismOverlapTest, TilesAndBoxesAreFoundToBePrismsAndCapsulesAreNot)
{
    EXPECT_EQ(detail::BuildShape(HexagonPrism(1.0f, 0.6f)).test.prism->corners, 6u);
    EXPECT_EQ(detail::BuildShape(ShapeDesc::Box(glm::vec3(0.6f, 0.2f, 0.4f))).test.prism->corners, 4u);
    EXPECT_EQ(detail::BuildShape(ShapeDesc::Capsule(0.5f, 1.6f, 2)).test.prism, nullptr);
    // A hull whose top is smaller than its foot is no prism.
    ShapeDesc frustum;
    frustum.type = ShapeType::ConvexHull;
    frustum.points = {{-1, 0, -1},       {1, 0, -1},       {1, 0, 1},       {-1, 0, 1},
                      {-0.5f, 1, -0.5f}, {0.5f, 1, -0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}};
    EXPECT_EQ(detail::BuildShape(frustum).test.prism, nullptr);
}

TEST_P(PrismOverlapTest, AgreesWithTheGeneralSearch)
{
    const PoseCase& c = GetParam();
    Solid solid;
    solid.test = c.box ? detail::BuildShape(ShapeDesc::Box(glm::vec3(0.6f, 0.2f, 0.4f))).test
                       : detail::BuildShape(HexagonPrism(1.0f, 0.6f)).test;
    ASSERT_NE(solid.test.prism, nullptr);
    const glm::dvec2 a = solid.test.prism->polygon[0];
    const glm::dvec2 b = solid.test.prism->polygon[1];
    solid.apothem = glm::length((a + b) * 0.5);
    const double radius = CAPSULE_RADIUS + solid.test.margin;
    const detail::ConvexCore core{solid.test.core.data(), solid.test.core.size()};
    std::mt19937 rng(11);
    int compared = 0;
    int overlapping = 0;
    int decided = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const Segment s = c.pose(rng, solid, radius, c.halfLen);
        const dvec3 points[] = {s.q0, s.q1};
        const detail::ConvexCore round{points, c.halfLen > 0.0 ? 2u : 1u};
        detail::NearestPoints nearest{};
        const detail::Nearness found = detail::CoreNearest(core, round, 100.0, nearest);
        const double distance = found == detail::Nearness::Overlap ? 0.0 : nearest.distance;
        const std::optional<detail::PrismAnswer> answer =
            detail::PrismClearance(*solid.test.prism, s.q0, c.halfLen > 0.0 ? s.q1 : s.q0, radius);
        if (!answer)
        {
            ASSERT_FALSE(c.level) << "pose " << i << " is level and was left undecided";
            continue;
        }
        ++decided;
        if (answer->clearance > 0.0)
        {
            // A lower bound of the gap, so a pair that moves less than it stays apart.
            ASSERT_LE(answer->clearance, distance - radius + UNDECIDABLE) << "pose " << i;
        }
        if (std::abs(distance - radius) < UNDECIDABLE)
        {
            continue;
        }
        ++compared;
        const bool within = detail::CoreClearance(core, round, radius) <= 0.0;
        overlapping += within ? 1 : 0;
        ASSERT_EQ(answer->clearance <= 0.0, within) << "pose " << i << " distance " << distance;
    }
    EXPECT_GT(decided, 2700);
    EXPECT_GT(compared, 2700);
    EXPECT_GT(overlapping, 100);
}

INSTANTIATE_TEST_SUITE_P(Poses, PrismOverlapTest, ::testing::ValuesIn(CASES), TestSupport::CaseName{});
