#include "engine/gl/MeshData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace Engine
{
namespace
{

struct ShapeCase
{
    MeshDesc desc;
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
        const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(face) < 1e-7f)
        {
            continue; // a sliver at a pole
        }
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
            << c.desc.shape << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, MeshShapes,
    ::testing::Values(ShapeCase{{"Box", {0.84f, 0.34f, 1.65f}, 16}, {0.84f, 0.34f, 1.65f}},
                      ShapeCase{{"Sphere", {0.12f, 0.08f, 0.12f}, 16}, {0.12f, 0.08f, 0.12f}},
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
    EXPECT_NEAR(largestX, 1.0f, 1e-5f);
}

TEST(MeshData, RefusesUnknownShapesAndBadSizes)
{
    EXPECT_THROW(BuildMesh({"Teapot", {1, 1, 1}, 16}), std::invalid_argument);
    EXPECT_THROW(BuildMesh({"Box", {1, -1, 1}, 16}), std::out_of_range);
    EXPECT_THROW(BuildMesh({"Sphere", {1, std::nanf(""), 1}, 16}), std::out_of_range);
    EXPECT_THROW(BuildMesh({"Cylinder", {1, 1, 1}, 2}), std::out_of_range);
}

} // namespace
} // namespace Engine
