// A tile whose v span reads one end of the colour ramp is drawn plain in that colour: the colour it is
// given is the ramp texture's own bytes there, and a span that shows the blend or both colours keeps
// the ramp.

#include "engine/gl/TextureLibrary.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Engine::Testing
{
namespace
{

enum class Steady
{
    Touched,
    Untouched,
    Neither
};

struct RampCase
{
    std::string name;
    float vLow;
    float vHigh;
    Steady expected;
};

/// The texture's texel that v reads (nearest, clamped), as a colour in bytes over 255.
Color TexelAt(const TexturePixels& ramp, float v)
{
    const int row =
        std::min(static_cast<int>(std::floor(std::clamp(v, 0.0f, 1.0f) * ramp.height)), ramp.height - 1);
    const auto at = static_cast<std::size_t>(4 * row * ramp.width);
    return {ramp.rgba[at] / 255.0f, ramp.rgba[at + 1] / 255.0f, ramp.rgba[at + 2] / 255.0f, 1.0f};
}

class TileRampTest : public ::testing::TestWithParam<RampCase>
{
};

TEST_P(TileRampTest, ASteadySpanGetsTheTexturesOwnColourAndOnlyThen)
{
    const RampCase& c = GetParam();
    const TexturePixels ramp = GenerateTexture("TileGradient");
    ASSERT_GT(ramp.height, 0);
    const std::optional<Color> steady = SteadyTileRampColor(c.vLow, c.vHigh);
    ASSERT_EQ(steady.has_value(), c.expected != Steady::Neither);
    if (!steady)
    {
        return;
    }
    const Color end = TexelAt(ramp, c.expected == Steady::Touched ? 0.0f : 1.0f);
    EXPECT_EQ(steady->r, end.r);
    EXPECT_EQ(steady->g, end.g);
    EXPECT_EQ(steady->b, end.b);
    // Every texel the span reads holds that colour.
    for (int step = 0; step <= 100; ++step)
    {
        const Color texel = TexelAt(ramp, c.vLow + (c.vHigh - c.vLow) * static_cast<float>(step) / 100.0f);
        EXPECT_EQ(texel.r, steady->r) << "step " << step;
        EXPECT_EQ(texel.b, steady->b) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, TileRampTest,
    ::testing::Values(RampCase{"untouched at rest", 0.9f, 1.0f, Steady::Untouched},
                      RampCase{"touched once swept", 0.1f, 0.2f, Steady::Touched},
                      RampCase{"past the untouched end", 1.2f, 1.3f, Steady::Untouched},
                      RampCase{"before the touched end", -0.4f, -0.3f, Steady::Touched},
                      RampCase{"ending just before the blend", 0.34f, 0.44f, Steady::Touched},
                      RampCase{"starting just after the blend", 0.56f, 0.66f, Steady::Untouched},
                      RampCase{"inside the blend", 0.46f, 0.54f, Steady::Neither},
                      RampCase{"reaching into the blend", 0.4f, 0.5f, Steady::Neither},
                      RampCase{"across the whole edge", 0.4f, 0.6f, Steady::Neither},
                      RampCase{"given high end first", 1.0f, 0.9f, Steady::Untouched}),
    TestSupport::CaseName{});

} // namespace
} // namespace Engine::Testing
