#include "game/Core/Field/FieldFixture.h"

#include "support/CaseName.h"

#include <cmath>
#include <vector>

namespace Tarvik::Core::Testing
{
namespace
{

// A 5 x 5 field whose tiles colour slowly, so that a touched tile stays Coloring for a while.
const ConfigPatch PROBE_FIELD = {{"GameFieldConfig", {{"fieldSize", 5}, {"coloringSpeed", 0.2}}}};
constexpr std::size_t MIDDLE_TILE = 12;

/// What happens to the middle tile before the probe is asked.
enum class Before
{
    Nothing,          ///< it rests
    TouchedJustNow,   ///< touched in this frame, still where it rested
    TouchedAWhileAgo, ///< touched, colouring for a few steps
    Sinking,          ///< coloured through, now sinking
    SunkAWhile,       ///< sinking for half a second
    Hidden,           ///< sunk out of the world
};

struct ProbeCase
{
    const char* name;
    float dx;      ///< from the tile's centre, metres
    float dz;      ///< from the tile's centre, metres
    float above;   ///< ray origin over the tile's top, metres
    float depth;   ///< ray length, metres
    Before before; ///< what the tile went through
    bool sure;     ///< the probe's expected answer
};

class RestingTileProbeTest : public FieldTest, public ::testing::WithParamInterface<ProbeCase>
{
protected:
    void SetUp() override
    {
        Generate(PROBE_FIELD);
        Frames(5); // the tiles have been in the physics world for a few steps
    }

    void Prepare(Hexagon& tile, Before before)
    {
        if (before == Before::Nothing)
        {
            return;
        }
        field->CarOnTouchedHexagon(tile.GetSceneObject());
        if (before == Before::TouchedAWhileAgo)
        {
            Frames(5);
        }
        const bool sinking = before == Before::Sinking || before == Before::SunkAWhile;
        const HexagonState until = sinking                    ? HexagonState::Drop
                                   : before == Before::Hidden ? HexagonState::Hidden
                                                              : tile.State();
        for (int i = 0; i < 2000 && tile.State() != until; ++i)
        {
            Frames(1);
        }
        if (before == Before::SunkAWhile)
        {
            Frames(30);
        }
        ASSERT_EQ(tile.State(), until);
    }

    bool RayHits(const Engine::Vec3& origin, float depth) const
    {
        return physics.Raycast(origin, Engine::Vec3(0, -1, 0), depth).has_value();
    }
};

TEST_P(RestingTileProbeTest, IsSureOnlyWhereTheRayHits)
{
    const ProbeCase& c = GetParam();
    Hexagon& tile = Tile(MIDDLE_TILE);
    Prepare(tile, c.before);
    const Engine::Vec3 centre = tile.GetTransform().Position();
    const Engine::Vec3 origin(centre.x + c.dx, config->GameFieldConfig().FieldHeight() + c.above,
                              centre.z + c.dz);
    const bool sure = field->SurelyOverRestingTile(origin, c.depth);
    EXPECT_EQ(sure, c.sure);
    if (sure)
    {
        EXPECT_TRUE(RayHits(origin, c.depth));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestingTileProbeTest,
    ::testing::Values(
        ProbeCase{"middle of a resting tile", 0.0f, 0.0f, 0.5f, 2.0f, Before::Nothing, true},
        ProbeCase{"off centre, well inside", 0.7f, -0.6f, 0.5f, 2.0f, Before::Nothing, true},
        ProbeCase{"near the side", 1.27f, 0.0f, 0.5f, 2.0f, Before::Nothing, false},
        ProbeCase{"a little more than the edge margin from the side", 1.24f, 0.0f, 0.5f, 2.0f,
                  Before::Nothing, true},
        // The tiles' corners point along z, 1.5 m out; their sides are 1.3 m away along x.
        ProbeCase{"towards a corner, past the sides' distance", 0.0f, 1.3f, 0.5f, 2.0f, Before::Nothing,
                  true},
        ProbeCase{"next to a corner", 0.0f, 1.46f, 0.5f, 2.0f, Before::Nothing, false},
        ProbeCase{"a little more than the edge margin from a corner's sides", 0.0f, 1.42f, 0.5f, 2.0f,
                  Before::Nothing, true},
        ProbeCase{"origin almost on the top", 0.0f, 0.0f, 0.05f, 2.0f, Before::Nothing, false},
        ProbeCase{"top beyond the ray", 0.0f, 0.0f, 2.5f, 2.0f, Before::Nothing, false},
        ProbeCase{"origin inside the tile", 0.0f, 0.0f, -0.2f, 2.0f, Before::Nothing, false},
        ProbeCase{"touched just now", 0.0f, 0.0f, 0.5f, 2.0f, Before::TouchedJustNow, true},
        ProbeCase{"colouring for a while", 0.0f, 0.0f, 0.5f, 2.0f, Before::TouchedAWhileAgo, true},
        ProbeCase{"sinking", 0.0f, 0.0f, 0.5f, 2.0f, Before::Sinking, true},
        ProbeCase{"sunk past the end of a short ray", 0.0f, 0.0f, 0.5f, 1.0f, Before::SunkAWhile, false},
        ProbeCase{"sunk a while, still within a long ray", 0.0f, 0.0f, 0.5f, 6.0f, Before::SunkAWhile, true},
        ProbeCase{"hidden", 0.0f, 0.0f, 0.5f, 2.0f, Before::Hidden, false}),
    TestSupport::CaseName{});

TEST_F(FieldTest, RestingTileProbeIsNeverSureWhereTheRayMisses)
{
    // A sweep over the whole field and around it while tiles sink, hide and rise: wherever the probe is
    // sure, a real ray through the physics world hits.
    Generate(PROBE_FIELD);
    Frames(5);
    for (std::size_t i = 0; i < field->Hexagons().size(); i += 3)
    {
        field->CarOnTouchedHexagon(Tile(i).GetSceneObject());
    }
    const float height = config->GameFieldConfig().FieldHeight();
    int sure = 0;
    int misses = 0;
    for (int round = 0; round < 12; ++round)
    {
        Frames(round < 4 ? 3 : 20);
        for (float x = -9.0f; x <= 9.0f; x += 0.37f)
        {
            for (float z = -9.0f; z <= 9.0f; z += 0.41f)
            {
                for (const float above : {0.3f, 0.5f, 1.2f})
                {
                    const Engine::Vec3 origin(x, height + above, z);
                    if (field->SurelyOverRestingTile(origin, 2.0f))
                    {
                        ++sure;
                        if (!physics.Raycast(origin, Engine::Vec3(0, -1, 0), 2.0f).has_value())
                        {
                            ++misses;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(sure, 1000) << "the probe answers for most points over resting tiles";
    EXPECT_EQ(misses, 0);
}

} // namespace
} // namespace Tarvik::Core::Testing
