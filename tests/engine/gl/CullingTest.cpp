// Instances outside the camera's view are left out of the frame, and only those: a box anywhere in view
// (even one just reaching into it) is drawn, while the pixels of a frame stay the same with or without
// what lies outside.

#include "GlFixture.h"
#include "support/CaseName.h"

#include <string>

namespace Engine::Testing
{
namespace
{

struct CullCase
{
    std::string name;
    Vec3 position; ///< the box's centre; the camera stands at the origin looking along +z
    Vec3 size;     ///< the box's size, metres
    bool drawn;    ///< whether the frame draws it
};

class CullingTest : public GlFixture, public ::testing::WithParamInterface<CullCase>
{
};

TEST_P(CullingTest, AnInstanceIsDrawnExactlyWhenItsBoundsReachIntoTheView)
{
    const CullCase& c = GetParam();
    camera->SetFar(100.0f);
    Look({0, 0, 0}, {0, 0, 10});
    AddMesh("Box", {"Box", c.size, 16}, {1, 0, 0}, c.position);
    Draw();
    EXPECT_EQ(renderer->Stats().instances, c.drawn ? 1 : 0);
    EXPECT_EQ(renderer->Stats().culled, c.drawn ? 0 : 1);
    EXPECT_EQ(renderer->Stats().drawCalls, c.drawn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CullingTest,
    ::testing::Values(CullCase{"straight ahead", {0, 0, 6}, {2, 2, 2}, true},
                      CullCase{"far to the left", {-40, 0, 6}, {2, 2, 2}, false},
                      CullCase{"far to the right", {40, 0, 6}, {2, 2, 2}, false},
                      CullCase{"far above", {0, 40, 6}, {2, 2, 2}, false},
                      CullCase{"far below", {0, -40, 6}, {2, 2, 2}, false},
                      CullCase{"behind the camera", {0, 0, -6}, {2, 2, 2}, false},
                      CullCase{"beyond the far plane", {0, 0, 130}, {2, 2, 2}, false},
                      // Its centre lies outside the view, but its long side reaches into it.
                      CullCase{"a long wall reaching in from the left", {-30, 0, 20}, {50, 2, 2}, true},
                      CullCase{"a tall post reaching in from below", {0, -30, 20}, {1, 50, 1}, true}),
    TestSupport::CaseName{});

class CullingPictureTest : public GlFixture
{
};

TEST_F(CullingPictureTest, TheFrameLooksTheSameWithOrWithoutWhatLiesOutsideTheView)
{
    camera->SetFar(100.0f);
    Look({0, 8, -8}, {0, 0, 0});
    AddMesh("Ground", {"Box", {12, 0.5f, 12}, 16}, {0.3f, 0.7f, 0.3f}, {0, -0.25f, 0});
    AddMesh("Car", {"Box", {1, 0.6f, 2}, 16}, {0.9f, 0.2f, 0.2f}, {0.5f, 0.3f, 0.5f}).SetCastsShadow(true);
    AddMesh("Ball", {"Sphere", {1, 1, 1}, 24}, {0.2f, 0.3f, 0.9f}, {-2, 0.5f, 1});
    const Image alone = Draw();
    ASSERT_EQ(renderer->Stats().culled, 0);

    for (int i = 0; i < 40; ++i)
    {
        const float side = i % 2 ? 1.0f : -1.0f;
        AddMesh("Far" + std::to_string(i), {"Sphere", {1, 1, 1}, 24}, {1, 1, 0},
                {side * (60.0f + i), 0.5f, 0});
        AddMesh("Behind" + std::to_string(i), {"Box", {1, 1, 1}, 16}, {1, 0, 1}, {0, 0.5f, -20.0f - i});
    }
    const Image crowded = Draw();
    EXPECT_EQ(renderer->Stats().culled, 80);
    ASSERT_EQ(alone.rgba.size(), crowded.rgba.size());
    EXPECT_TRUE(alone.rgba == crowded.rgba);
}

} // namespace
} // namespace Engine::Testing
