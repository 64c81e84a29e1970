/*
 * Checks the geometry built for each named shape on the CPU alone, with no window or GL context.
 * BuildMesh is tested for size, centring, winding and refused input. LayoutFor and SegmentsForSize
 * are tested for how they map many descriptions onto a few shared unit meshes and segment counts,
 * and TransformNormal for keeping normals right under uneven and mirrored scales.
 */
#include "engine/gl/MeshData.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <ostream>
#include <stdexcept>

namespace Engine
{
namespace
{

struct ShapeCase
{
    MeshDesc desc;
    // Kept apart from desc's size because the two can differ: a wheel lies on its side, a plane
    // has no height and a hexagon is narrower across its flats.
    Vec3 extents; ///< expected bounding box size
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.desc.shape; }
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(MeshShapes, FitTheirSizeAndFaceOutwards)
{
    const ShapeCase& c = GetParam();
    const MeshData mesh = BuildMesh(c.desc);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    Vec3 low(1e9f);
    Vec3 high(-1e9f);
    for (const MeshVertex& v : mesh.vertices)
    {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        // The absolute part of the tolerance matters for the plane, whose expected height of 0
        // makes the relative part vanish.
        EXPECT_NEAR(high[axis] - low[axis], c.extents[axis], 0.02f * c.extents[axis] + 1e-4f)
            << "axis " << axis;
        EXPECT_NEAR(high[axis] + low[axis], 0.0f, 1e-3f) << "centred on axis " << axis;
    }
    // Every triangle winds so that its geometric normal agrees with the vertex normals.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product's length is twice the triangle's area, so a near-zero one has no
        // direction worth comparing.
        const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(face) < 1e-7f)
        {
            continue; // a sliver at a pole
        }
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
            << c.desc.shape << " triangle " << i / 3;
    }
}

// The hexagon is 2 across its corners along x and 2 * 0.8660254 = 1.7320508 across its flats along
// z. The wheel's size gives its width in y, but its axle runs along x, so 0.16 moves to the first
// place. The shape's name becomes the test's name, and gtest needs those unique: a second case of
// one shape needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, MeshShapes,
    ::testing::Values(ShapeCase{{"Box", {0.84f, 0.34f, 1.65f}, 16}, {0.84f, 0.34f, 1.65f}},
                      ShapeCase{{"Sphere", {1.2f, 0.8f, 1.2f}, 16}, {1.2f, 0.8f, 1.2f}},
                      ShapeCase{{"Cylinder", {0.45f, 1.87f, 0.45f}, 12}, {0.45f, 1.87f, 0.45f}},
                      ShapeCase{{"Capsule", {0.6f, 0.9f, 0.6f}, 16}, {0.6f, 0.9f, 0.6f}},
                      ShapeCase{{"Cone", {2.75f, 3.57f, 2.75f}, 12}, {2.75f, 3.57f, 2.75f}},
                      ShapeCase{{"HexagonPrism", {2.0f, 0.8f, 2.0f}, 6}, {2.0f, 0.8f, 1.7320508f}},
                      ShapeCase{{"Wheel", {0.36f, 0.16f, 0.36f}, 16}, {0.16f, 0.36f, 0.36f}},
                      ShapeCase{{"Plane", {220.0f, 1.0f, 220.0f}, 16}, {220.0f, 0.0f, 220.0f}},
                      ShapeCase{{"Torus", {1.0f, 0.1f, 1.0f}, 32}, {1.0f, 0.1f, 1.0f}}),
    [](const auto& info) { return info.param.desc.shape; });

TEST(MeshData, HexagonCornersPointAlongXLikeTheTileColliders)
{
    const MeshData mesh = BuildMesh({"HexagonPrism", {2.0f, 0.8f, 2.0f}, 6});
    float largestX = 0;
    for (const MeshVertex& v : mesh.vertices)
    {
        largestX = std::max(largestX, v.position.x);
    }
    // A width of 2 puts a corner at x = 1. Turned by 30 degrees, the prism would reach only 0.866.
    EXPECT_NEAR(largestX, 1.0f, 1e-5f);
}

TEST(MeshData, RefusesUnknownShapesAndBadSizes)
{
    EXPECT_THROW(BuildMesh({"Teapot", {1, 1, 1}, 16}), std::invalid_argument);
    EXPECT_THROW(BuildMesh({"Box", {1, -1, 1}, 16}), std::out_of_range);
    // NaN compares false with everything, so a check that only asks whether a size is negative
    // would let it through.
    EXPECT_THROW(BuildMesh({"Sphere", {1, std::nanf(""), 1}, 16}), std::out_of_range);
    EXPECT_THROW(BuildMesh({"Cylinder", {1, 1, 1}, 2}), std::out_of_range);
}

TEST(MeshData, RoundShapesShareAFewSegmentCounts)
{
    struct Case
    {
        int asked;
        Vec3 size;
        int built;
    };
    // With unit size the asked count goes to 6, 12 or 24: 8 becomes 6, 10 becomes 12 and 20
    // becomes 24. Size then limits it: 32 asked for gives 24 at 3 wide, 12 at 0.5 and 6 at 0.1.
    for (const Case& c : {Case{5, {1, 1, 1}, 6}, Case{8, {1, 1, 1}, 6}, Case{10, {1, 1, 1}, 12},
                          Case{16, {1, 1, 1}, 12}, Case{20, {1, 1, 1}, 24}, Case{32, {3, 1, 3}, 24},
                          Case{32, {0.1f, 0.1f, 0.1f}, 6}, Case{32, {0.5f, 0.2f, 0.5f}, 12}})
    {
        EXPECT_EQ(SegmentsForSize(c.asked, c.size), c.built) << c.asked << " segments";
    }
}

TEST(MeshData, ShapesRoundAboutAnAxisGetTheSegmentsOfTheirWidth)
{
    struct Case
    {
        MeshDesc desc;
        int built;
    };
    // A long thin part is as round on screen as its width: its length adds no segments. A sphere is round
    // every way, so its height counts.
    for (const Case& c :
         {Case{{"Cylinder", {0.03f, 0.5f, 0.03f}, 16}, 6}, Case{{"Wheel", {0.34f, 0.16f, 0.34f}, 14}, 12},
          Case{{"Cone", {0.25f, 0.35f, 0.25f}, 16}, 6}, Case{{"Capsule", {0.3f, 1.2f, 0.3f}, 16}, 6},
          Case{{"Capsule", {0.9f, 1.7f, 0.9f}, 16}, 12}, Case{{"Sphere", {0.3f, 0.5f, 0.3f}, 16}, 12},
          Case{{"Cylinder", {0.3f, 0.8f, 0.3f}, 16}, 6}, Case{{"Cylinder", {1, 0.1f, 1}, 16}, 12}})
    {
        EXPECT_EQ(LayoutFor(c.desc).segments, c.built) << c.desc.shape;
    }
}

// Size must not enter the choice of unit mesh, or boxes of different sizes could not share one. A
// plane is a box without height, and a wheel is a cylinder on its side.
TEST(MeshData, ShapesOfOneKindShareTheirUnitMesh)
{
    const MeshLayout small = LayoutFor({"Box", {0.2f, 0.1f, 0.4f}, 16});
    const MeshLayout big = LayoutFor({"Box", {3, 1, 2}, 16});
    EXPECT_EQ(small.shape, big.shape);
    EXPECT_EQ(LayoutFor({"Plane", {220, 1, 220}, 16}).shape, UnitShape::Box);
    EXPECT_EQ(LayoutFor({"Sphere", {1, 1, 1}, 12}).shape, LayoutFor({"Capsule", {1, 3, 1}, 12}).shape);
    EXPECT_EQ(LayoutFor({"Wheel", {0.4f, 0.2f, 0.4f}, 12}).shape, UnitShape::Cylinder);
}

// Stretching the unit mesh instead of scaling it keeps round parts round whatever the proportions.
TEST(MeshData, ALongCapsuleKeepsRoundCapsAndAThinTorusARoundTube)
{
    const MeshData capsule = BuildMesh({"Capsule", {0.5f, 3.0f, 0.5f}, 24});
    for (const MeshVertex& v : capsule.vertices)
    {
        if (std::abs(v.position.y) > 1.25f)
        {
            // The radius is 0.25 and the half height 1.5, so the caps are centred at 1.5 - 0.25 =
            // 1.25 and vertices beyond that height belong to them. Plain scaling would turn the
            // caps into ellipsoids.
            const Vec3 centre(0, v.position.y > 0 ? 1.25f : -1.25f, 0);
            EXPECT_NEAR(glm::length(v.position - centre), 0.25f, 1e-3f);
        }
    }
    const MeshData torus = BuildMesh({"Torus", {2.0f, 0.1f, 2.0f}, 24});
    for (const MeshVertex& v : torus.vertices)
    {
        // The tube is 0.1 thick, so its radius is 0.05 and its centre line runs at 1 - 0.05 = 0.95
        // from the axis.
        const Vec3 onRing = glm::normalize(Vec3(v.position.x, 0, v.position.z)) * 0.95f;
        EXPECT_NEAR(glm::length(v.position - onRing), 0.05f, 1e-3f);
    }
}

TEST(MeshData, NormalsFollowSquashesAndMirrors)
{
    const glm::mat3 squash(glm::scale(Mat4(1), Vec3(2, 0.5f, 1)));
    const Vec3 n = TransformNormal(squash, glm::normalize(Vec3(1, 1, 0)));
    // Normals scale by the inverse: (1, 1, 0) under (2, 0.5, 1) points along (0.5, 2, 0), where
    // the plain matrix would give (2, 0.5, 0).
    EXPECT_NEAR(glm::dot(n, glm::normalize(Vec3(0.5f, 2, 0))), 1.0f, 1e-5f);
    const glm::mat3 mirror(glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    // Under a mirror the cofactor matrix alone would leave x at +1; the determinant's sign is
    // needed to turn it.
    EXPECT_NEAR(TransformNormal(mirror, {1, 0, 0}).x, -1.0f, 1e-6f);
}

} // namespace
} // namespace Engine
