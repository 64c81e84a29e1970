// A hexagon tile standing among six tiles of its size and height shows nothing but its top to a camera
// above it: the renderer draws those tiles with their top alone (6 triangles instead of 22) and the rest
// whole, so the tiles at the field's edge, those beside a raised or sunk tile and every tile seen from
// below keep their sides.

#include "GlFixture.h"
#include "support/CaseName.h"

#include <string>
#include <vector>

namespace Engine::Testing
{
namespace
{

constexpr float TILE_RADIUS = 1.0f;
constexpr float TILE_WIDTH = 1.7320508f * TILE_RADIUS;
constexpr int FIELD = 6;
constexpr int WHOLE_TRIANGLES = 22;
constexpr int TOP_TRIANGLES = 6;

struct PrismCase
{
    std::string name;
    Vec3 eye;       ///< camera position, looking at the field's centre
    float raise;    ///< metres the tile at row 2, column 2 stands above the others
    int wholeTiles; ///< tiles drawn with their sides
};

class PrismTopsTest : public GlFixture, public ::testing::WithParamInterface<PrismCase>
{
protected:
    /// FIELD x FIELD tiles in offset rows touching side to side, tops at height 0.
    std::vector<SceneObject*> AddField()
    {
        auto material = std::make_shared<Material>();
        material->color = {0.8f, 0.85f, 0.95f, 1.0f};
        std::vector<SceneObject*> tiles;
        for (int row = 0; row < FIELD; ++row)
        {
            for (int column = 0; column < FIELD; ++column)
            {
                SceneObject& tile = scene.CreateObject("Tile");
                const float x = (column - FIELD / 2) * TILE_WIDTH + (row % 2 ? TILE_WIDTH / 2 : 0);
                tile.GetTransform().SetPosition({x, -0.4f, (row - FIELD / 2) * 1.5f * TILE_RADIUS});
                tile.GetTransform().SetEulerAngles({0, 90, 0});
                tile.AddComponent<MeshRenderer>(
                    MeshDesc{"HexagonPrism", {2 * TILE_RADIUS, 0.8f, 2 * TILE_RADIUS}, 6}, material);
                tiles.push_back(&tile);
            }
        }
        return tiles;
    }
};

TEST_P(PrismTopsTest, OnlyTilesWhoseSidesCanShowAreDrawnWhole)
{
    const PrismCase& c = GetParam();
    camera->SetFar(400.0f);
    std::vector<SceneObject*> tiles = AddField();
    Transform& raised = tiles[2 * FIELD + 2]->GetTransform();
    raised.SetPosition(raised.Position() + Vec3(0, c.raise, 0));
    Look(c.eye, {0, 0, 0});
    Draw();
    const int total = FIELD * FIELD;
    ASSERT_EQ(renderer->Stats().culled, 0);
    EXPECT_EQ(renderer->Stats().triangles,
              c.wholeTiles * WHOLE_TRIANGLES + (total - c.wholeTiles) * TOP_TRIANGLES);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PrismTopsTest,
    ::testing::Values(
        PrismCase{"resting field from above: the edge is whole", {0, 40, -10}, 0, 20},
        PrismCase{"a raised tile and its six neighbours are whole", {0, 40, -10}, 0.3f, 27},
        PrismCase{"a tile raised by less than a centimetre still counts as level", {0, 40, -10}, 0.001f, 20},
        PrismCase{"seen from below every tile is whole", {0, -40, -10}, 0, 36}),
    TestSupport::CaseName{});

// The tops alone cover the field as the whole tiles do: from above, the same pixels show.
TEST_F(PrismTopsTest, AFieldOfTopsLooksLikeAFieldOfWholeTiles)
{
    camera->SetFar(400.0f);
    std::vector<SceneObject*> tiles = AddField();
    Look({2, 9, -7}, {0, 0, 0});
    const Image tops = Draw();
    ASSERT_LT(renderer->Stats().triangles, renderer->Stats().instances * WHOLE_TRIANGLES);
    // Tilted by a tenth of a degree (their rims move by less than 2 mm), no tile stands upright among
    // its neighbours any more: all are drawn whole.
    for (SceneObject* tile : tiles)
    {
        tile->GetTransform().SetEulerAngles({0.1f, 90, 0});
    }
    const Image whole = Draw();
    ASSERT_EQ(renderer->Stats().triangles, renderer->Stats().instances * WHOLE_TRIANGLES);
    int differing = 0;
    for (int y = 0; y < tops.height; ++y)
    {
        for (int x = 0; x < tops.width; ++x)
        {
            const Color a = PixelAt(tops, x, y);
            const Color b = PixelAt(whole, x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.03f ? 1 : 0;
        }
    }
    // A pixel or two where three tiles meet may show a side's edge in one picture and not the other.
    EXPECT_LE(differing, tops.width * tops.height / 1000) << differing << " pixels differ";
}

} // namespace
} // namespace Engine::Testing
