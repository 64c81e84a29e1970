// The exact overlap test against Bullet's own GJK/EPA distance on the same shapes.

#include <random>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include "engine/physics/detail/ShapeFactory.h"

using namespace Engine;
using Engine::detail::BuildShape;
using Engine::detail::BuiltShape;

namespace
{

// Signed distance between two convex shapes as Bullet computes it (negative when penetrating).
double BulletDistance(const BuiltShape& a, const btTransform& ta, const BuiltShape& b, const btTransform& tb)
{
    // GJK alone measures the gap between separated shapes; the EPA solver supplies the depth once
    // they overlap, which gives the negative distances.
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    // The casts are unchecked, so both shapes must be convex ones.
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.shape.get()),
                          static_cast<const btConvexShape*>(b.shape.get()), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector output;
    gjk.getClosestPoints(input, output, nullptr);
    // No result counts as far apart. The large value gets past the caller's tolerance check, so
    // such a pair is still compared and must be found not to overlap.
    return output.m_hasResult ? output.m_distance : 1e9;
}

btTransform RandomPose(std::mt19937& rng)
{
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Adding 1.5 keeps w at 0.5 or more, so the quaternion is never near zero length when it is
    // normalized.
    btQuaternion q(unit(rng), unit(rng), unit(rng), unit(rng) + 1.5f);
    q.normalize();
    return btTransform(q, btVector3(unit(rng), unit(rng), unit(rng)) * 1.6f);
}

} // namespace

TEST(ShapeOverlapTest, AgreesWithBulletDistanceOnRandomPairs)
{
    const ShapeDesc kinds[] = {ShapeDesc::Sphere(0.4f), ShapeDesc::Capsule(0.35f, 1.6f, 2),
                               ShapeDesc::Capsule(0.2f, 1.0f, 1), ShapeDesc::Box(glm::vec3(0.6f, 0.2f, 0.4f)),
                               HexagonPrism(1.0f, 0.6f)};
    std::vector<BuiltShape> shapes;
    for (const ShapeDesc& k : kinds)
    {
        shapes.push_back(BuildShape(k));
    }
    std::mt19937 rng(7);
    int decided = 0;
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i)
    {
        // Both picks come from the same list, so a shape may also be paired with its own kind.
        const BuiltShape& a = shapes[rng() % shapes.size()];
        const BuiltShape& b = shapes[rng() % shapes.size()];
        const btTransform ta = RandomPose(rng);
        const btTransform tb = RandomPose(rng);
        const double distance = BulletDistance(a, ta, b, tb);
        // Bullet's GJK stops at its own tolerance; only clear cases are compared.
        if (std::abs(distance) < 2e-3)
        {
            continue;
        }
        ++decided;
        overlapping += distance < 0 ? 1 : 0;
        ASSERT_EQ(detail::ShapesOverlap(a.test, ta, b.test, tb), distance < 0)
            << "pair " << i << " distance " << distance;
    }
    // Fewer than 100 pairs may fall within the tolerance, and both answers must turn up more than
    // 300 times, so a test that always gave the same answer could not pass.
    EXPECT_GT(decided, 3900);
    EXPECT_GT(overlapping, 300);
    EXPECT_LT(overlapping, decided - 300);
}

TEST(ShapeOverlapTest, HullIsShrunkByItsMarginSoFacesStay)
{
    const BuiltShape hex = BuildShape(HexagonPrism(1.0f, 0.6f));
    // Six corners at each of the two ends.
    EXPECT_EQ(hex.test.core.size(), 12u);
    EXPECT_NEAR(hex.test.margin, 0.04, 1e-6);
    // Top face and a flat side (its normal at 30 degrees from the first corner).
    const glm::dvec3 normals[] = {{0, 1, 0}, {std::cos(M_PI / 6), 0, std::sin(M_PI / 6)}};
    const double distances[] = {0.3, std::sqrt(3.0) / 2};
    for (int i = 0; i < 2; ++i)
    {
        // The farthest core point along the normal gives the core's extent on that side. Adding
        // the margin must bring back the described face: 0.26 + 0.04 = 0.3 for the top and about
        // 0.826 + 0.04 = 0.866 for the side. Starting at -1 is low enough, as the core surrounds
        // the origin and its reach is positive.
        double reach = -1;
        for (const glm::dvec3& p : hex.test.core)
        {
            reach = std::max(reach, glm::dot(p, normals[i]));
        }
        EXPECT_NEAR(reach + hex.test.margin, distances[i], 1e-5);
    }
}
