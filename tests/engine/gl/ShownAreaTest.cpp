// The scene drawn only in the part of the window the interface leaves to it: the same pixels as a
// whole frame there, the sky colour elsewhere, and no drawing at all when nothing is left.

#include "GlFixture.h"
#include "support/CaseName.h"

#include <string>

namespace Engine::Testing
{
namespace
{

/// The fixture's window, window units.
constexpr float WINDOW_WIDTH = 180;
// With the width this gives one window unit per frame pixel, which the test bodies rely on when
// they compare pixel indices with area bounds.
constexpr float WINDOW_HEIGHT = 320;

struct AreaCase
{
    std::string name;
    Vec2 min; ///< window units
    Vec2 max; ///< window units
};

// Being parameterised, the fixture serves both kinds of test here: the TEST_P body runs once per
// AreaCase, while the TEST_F body has no parameter and must not call GetParam().
class ShownAreaTest : public GlFixture, public ::testing::WithParamInterface<AreaCase>
{
protected:
    static_assert(WIDTH == WINDOW_WIDTH && HEIGHT == WINDOW_HEIGHT);

    void AddScene()
    {
        Look({0, 8, -8}, {0, 0, 0});
        AddMesh("Ground", {"Box", {30, 0.5f, 30}, 16}, {0.3f, 0.7f, 0.3f}, {0, -0.25f, 0});
        AddMesh("Car", {"Box", {1, 0.6f, 2}, 16}, {0.9f, 0.2f, 0.2f}, {0.5f, 0.3f, 0.5f})
            .SetCastsShadow(true);
        AddMesh("Ball", {"Sphere", {1, 1, 1}, 24}, {0.2f, 0.3f, 0.9f}, {-2, 0.5f, 1});
    }
};

TEST_P(ShownAreaTest, InsideTheAreaTheFrameIsWholeAndOutsideItIsSky)
{
    const AreaCase& c = GetParam();
    AddScene();
    const Image whole = Draw();
    const int wholeCalls = renderer->Stats().drawCalls;
    // Nothing in the scene changes between the two draws, so any difference inside the area comes
    // from the area alone.
    renderer->SetShownArea(c.min, c.max);
    const Image part = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, wholeCalls);
    int differing = 0;
    int notSky = 0;
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            // Pixel x covers x to x + 1. It is inside only if it fits whole and outside only if it
            // does not overlap at all, so a pixel cut by the border is neither and goes unchecked.
            // With min.y = 100.5, row 100 fails both tests, row 99 is outside and row 101 is
            // inside.
            const bool inside = x >= c.min.x && x + 1 <= c.max.x && y >= c.min.y && y + 1 <= c.max.y;
            const bool outside = x + 1 <= c.min.x || x >= c.max.x || y + 1 <= c.min.y || y >= c.max.y;
            const Color p = PixelAt(part, x, y);
            const Color w = PixelAt(whole, x, y);
            // Compared exactly, without tolerance: narrowing the area must not shift or rescale
            // the picture.
            differing += inside && (p.r != w.r || p.g != w.g || p.b != w.b) ? 1 : 0;
            notSky += outside && !IsSky(p) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(notSky, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ShownAreaTest,
    ::testing::Values(AreaCase{"the upper part", {0, 0}, {WINDOW_WIDTH, 120}},
                      AreaCase{"the lower part", {0, 200}, {WINDOW_WIDTH, WINDOW_HEIGHT}},
                      AreaCase{"a strip in the middle", {0, 100.5f}, {WINDOW_WIDTH, 210.5f}},
                      AreaCase{"the left half", {0, 0}, {WINDOW_WIDTH / 2, WINDOW_HEIGHT}}),
    TestSupport::CaseName{});

TEST_F(ShownAreaTest, NothingLeftDrawsNoSceneButKeepsTheCameraForLabels)
{
    AddScene();
    Draw();
    const std::optional<Vec3> before = renderer->WorldToScreen({0.5f, 0.3f, 0.5f});
    // An area of zero size stands for an interface that covers the whole window.
    renderer->SetShownArea({0, 0}, {0, 0});
    const Image image = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 0);
    for (int y = 0; y < HEIGHT; y += 4)
    {
        for (int x = 0; x < WIDTH; x += 4)
        {
            ASSERT_TRUE(IsSky(PixelAt(image, x, y))) << x << "," << y;
        }
    }
    const std::optional<Vec3> after = renderer->WorldToScreen({0.5f, 0.3f, 0.5f});
    ASSERT_TRUE(before.has_value() && after.has_value());
    // Labels are placed through WorldToScreen, so the projection has to stay exactly as it was
    // even though no scene was drawn.
    EXPECT_EQ(*before, *after);

    // An empty area must not stick: giving the full window back brings the drawing back.
    renderer->SetShownArea({0, 0}, {WIDTH, HEIGHT});
    Draw();
    EXPECT_GT(renderer->Stats().drawCalls, 0);
}

} // namespace
} // namespace Engine::Testing
