/*
 * Checks where the tiles of a generated field stand and which of them are picked to carry pickups.
 * The plain layout test calls the position formula directly; the others build real fields through
 * FieldTest and compare the tiles, templates and pickup spots with what the configuration asks
 * for. The tile list is row by row, so row * size + column is the index that ties a grid place to
 * a tile. The last two tests copy those tiles into a HexagonGrid and make some Static, to steer
 * the search for a free tile.
 */
#include "game/Core/Field/FieldFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/Core/Field/FieldLayout.h"
#include "game/Core/Field/HexagonGrid.h"

#include <cmath>
#include <vector>

namespace Tarvik::Core::Testing
{
namespace
{

constexpr float W = 1.7320508f; // tile width across flats for radius 1

TEST(FieldLayout, RowsRunAlongDepthAndOddRowsShiftHalfATile)
{
    struct Case
    {
        int fieldSize, row, column;
        float x, z;
    };
    // Here a is minus half the field size, rounded toward zero: 0 for size 1, -4 for 9 and -5 for
    // 10. With radius 1 a row lies at z = 1 + 1.5 * (a + row), so row 8 of 9 is at 1 + 1.5 * 4 =
    // 7. An even size has no middle column, so its rows reach one tile further to the left than to
    // the right.
    const Case cases[] = {
        {1, 0, 0, 0.0f, 1.0f},            // a = 0: the only tile sits at z = r
        {9, 0, 0, -4 * W, -5.0f},         // a = -4: row 0 at r - 6r
        {9, 0, 8, 4 * W, -5.0f},          // even rows span -4w .. 4w
        {9, 8, 0, -4 * W, 7.0f},          // row 8 at 7r
        {9, 1, 0, -4 * W + W / 2, -3.5f}, // odd rows are shifted by w / 2
        {10, 0, 0, -8.660254f, -6.5f},    // a = -5
        {10, 0, 9, 6.928203f, -6.5f},     // row 0 spans -8.66 .. 6.93
        {10, 1, 0, -8.660254f + 0.866025f, -5.0f},
        {10, 9, 9, 6.928203f + 0.866025f, 7.0f},
    };
    for (const Case& c : cases)
    {
        const Engine::Vec3 p = FieldLayout::TilePosition(c.row, c.column, c.fieldSize, 1.0f, 0.75f);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << "size " << c.fieldSize << " row " << c.row << " column " << c.column;
        EXPECT_NEAR(p.z, c.z, 1e-4f) << "size " << c.fieldSize << " row " << c.row << " column " << c.column;
        EXPECT_FLOAT_EQ(p.y, 0.75f);
    }
}

// With a single tile both offsets are zero, which leaves only the constant part of the layout: x
// is 0 but z is one radius, not 0. The radius is not patched here, so the expected depth is read
// from the configuration.
TEST_F(FieldTest, OneTileFieldStandsAtRadiusDepthUnderHexagons)
{
    Generate({{"GameFieldConfig", {{"fieldSize", 1}, {"fieldHeight", 0.5}}}});
    ASSERT_EQ(field->Hexagons().size(), 1u);
    const Hexagon& tile = Tile(0);
    const Engine::Vec3 p = tile.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, config->GameFieldConfig().HexagonRadius());
    EXPECT_NEAR(tile.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(tile.GetTransform().Parent(), &field->HexagonsRoot()->GetTransform());
    EXPECT_EQ(field->HexagonsRoot()->Name(), "Hexagons");
    EXPECT_EQ(tile.State(), HexagonState::Default);
    EXPECT_EQ(field->CurrentFieldSize(), 1);
}

TEST_F(FieldTest, TenByTenFieldIsBuiltRowByRowAndEveryTileIsSolid)
{
    Generate({{"GameFieldConfig", {{"fieldSize", 10}, {"hexagonRadius", 1.0}}}});
    ASSERT_EQ(field->Hexagons().size(), 100u);
    // The indexes are the two ends of the first row, the start of the second and the very last
    // tile. Swapping rows and columns would put tile 9 at the place of row 9, column 0, and fail.
    for (int index : {0, 9, 10, 99})
    {
        const Engine::Vec3 expected = FieldLayout::TilePosition(index / 10, index % 10, 10, 1.0f,
                                                                config->GameFieldConfig().FieldHeight());
        const Engine::Vec3 p = Tile(static_cast<std::size_t>(index)).GetTransform().Position();
        EXPECT_NEAR(glm::length(p - expected), 0.0f, 1e-4f) << "tile " << index;
    }
    // No frame has run since the field was generated, so the colliders must answer the ray
    // straight away. The lookup from scene object back to tile has to give the same Hexagon the
    // list holds.
    for (const auto& tile : field->Hexagons())
    {
        ASSERT_TRUE(TileLayerBlocksAt(*tile)) << tile->GetSceneObject().Name();
        EXPECT_EQ(field->FindHexagon(tile->GetSceneObject()), tile.Get());
    }
}

TEST_F(FieldTest, ShippedTemplatesMatchTheShippedConfiguration)
{
    Generate({{"GameFieldConfig", {{"fieldSize", 2}}}});
    const auto& fieldConfig = config->GameFieldConfig();
    const auto& layers = config->LayersConfig();
    const Hexagon& tile = Tile(0);
    EXPECT_EQ(tile.GetSceneObject().Layer(), layers.HexagonLayer());
    ASSERT_NE(tile.Renderer(), nullptr);
    EXPECT_FLOAT_EQ(tile.Renderer()->Mesh().size.x, 2.0f * fieldConfig.HexagonRadius());
    EXPECT_EQ(tile.Renderer()->SharedMaterial()->mainTexture, "TileGradient");
    EXPECT_GT(tile.Renderer()->SharedMaterial()->mainTextureOffset.y, 0.5f);

    Engine::SceneObject& ground = scene.Instantiate("Ground");
    EXPECT_EQ(ground.Layer(), layers.GroundLayer());
    EXPECT_LT(ground.GetTransform().Position().y, 0.0f);

    // The environments are swapped without a frame in between, so the checks in the loop read the
    // manager's current one and not the scene, where replaced ones can still be found.
    for (const auto& level : fieldConfig.Levels())
    {
        field->SetupEnvironment(level.Environment);
        ASSERT_NE(field->Environment(), nullptr) << level.Environment;
        EXPECT_EQ(field->Environment()->Name(), level.Environment);
        EXPECT_FALSE(field->Environment()->GetComponentsInChildren<Engine::MeshRenderer>().empty());
    }
    // Destruction takes effect by the end of a frame, hence the frame before the search by name.
    // The check needs the first and the last level to name different environments.
    const Engine::SceneObject* last = field->Environment();
    scene.Frame(DT);
    EXPECT_EQ(scene.Find(fieldConfig.Levels().front().Environment), nullptr) << "replaced ones are destroyed";
    EXPECT_EQ(scene.Find(last->Name()), last);
}

// Thirty tiles cut in 3 give squares of 10 with their middles at 5, 15 and 25. The first spot is
// tile 5 * 30 + 5 = 155 and the last is 25 * 30 + 25 = 775. The order counts too, as the spots are
// compared one by one, row by row.
TEST_F(FieldTest, PickUpTilesAreTheMiddlesOfTheSubdivisionSquares)
{
    Generate({{"GameFieldConfig", {{"fieldSize", 30}}}, {"BonusesConfig", {{"gameFieldSubdivision", 3}}}});
    const auto& spots = pickups->HexagonsWithPickups();
    ASSERT_EQ(spots.size(), 9u);
    std::size_t i = 0;
    for (int row : {5, 15, 25})
    {
        for (int column : {5, 15, 25})
        {
            EXPECT_EQ(spots[i].Get(), &Tile(static_cast<std::size_t>(row * 30 + column)))
                << row << ", " << column;
            ++i;
        }
    }
}

// Zero and a negative count must both give an empty list, with no division by zero on the way. The
// second pass builds new managers, so its result owes nothing to the first.
TEST_F(FieldTest, NoPickUpTileWithoutSubdivision)
{
    for (int subdivision : {0, -2})
    {
        Generate({{"GameFieldConfig", {{"fieldSize", 4}}},
                  {"BonusesConfig", {{"gameFieldSubdivision", subdivision}}}});
        EXPECT_TRUE(pickups->HexagonsWithPickups().empty()) << subdivision;
    }
}

// A grid of real tiles for the search tests; tiles listed in `statics` are Static.
class HexagonGridTest : public FieldTest
{
protected:
    // Returns a square grid whose cells point at the tiles of the field just generated; the grid
    // does not build tiles of its own. The places in statics must lie inside the size. Their state
    // is set through the grid once it is filled, so the field's own tiles become Static as well.
    HexagonGrid MakeGrid(int size, const std::vector<HexagonGrid::Place>& statics)
    {
        Generate({{"GameFieldConfig", {{"fieldSize", size}}}});
        HexagonGrid grid(size, size);
        for (int row = 0; row < size; ++row)
        {
            for (int column = 0; column < size; ++column)
            {
                grid.Set(row, column, &Tile(static_cast<std::size_t>(row * size + column)));
            }
        }
        for (const auto& place : statics)
        {
            grid.At(place.row, place.column)->SetState(HexagonState::Static);
        }
        return grid;
    }
};

// The search adds one to both row and column while the tile is Static, up to the given number of
// steps. It can end on a tile that is still Static: on the full diagonal it gives up at {10, 10}
// after ten steps, and from {1, 2} in a grid of 4 it halts at {2, 3} because there is no further
// column.
TEST_F(HexagonGridTest, FindNewPlaceStepsDiagonallyPastStaticTilesAndStopsAtTheEdge)
{
    struct Case
    {
        const char* what;
        int size;
        std::vector<HexagonGrid::Place> statics;
        HexagonGrid::Place from, expected;
    };
    std::vector<HexagonGrid::Place> diagonal;
    for (int i = 0; i < 14; ++i)
    {
        diagonal.push_back({i, i});
    }
    const Case cases[] = {
        {"first free tile", 6, {{1, 1}, {2, 2}}, {1, 1}, {3, 3}},
        {"at most ten steps", 14, diagonal, {0, 0}, {10, 10}},
        {"last row keeps the tile", 4, {{3, 1}}, {3, 1}, {3, 1}},
        {"stops at the last column", 4, {{1, 2}, {2, 3}}, {1, 2}, {2, 3}},
    };
    for (const Case& c : cases)
    {
        const HexagonGrid grid = MakeGrid(c.size, c.statics);
        const HexagonGrid::Place place = grid.FindNewPlace(c.from.row, c.from.column, 10);
        EXPECT_EQ(place.row, c.expected.row) << c.what;
        EXPECT_EQ(place.column, c.expected.column) << c.what;
    }
}

TEST_F(HexagonGridTest, ReplacedRowStaysInUseForTheRestOfItsRowOfSquares)
{
    // Size 6 cut in 2: step 3, offset 1, middles at rows and columns 1 and 4.
    const HexagonGrid grid = MakeGrid(6, {{1, 1}});
    // The middle {1, 1} is Static and moves to {2, 2}. The next square in that row then starts
    // from row 2, giving {2, 4} instead of {1, 4}. The second row of squares begins afresh at row
    // 4, so {4, 1} and {4, 4} are unchanged.
    const std::vector<Hexagon*> chosen = grid.ChoosePickUpHexagons(2);
    const std::vector<Hexagon*> expected = {grid.At(2, 2), grid.At(2, 4), grid.At(4, 1), grid.At(4, 4)};
    EXPECT_EQ(chosen, expected);
}

} // namespace
} // namespace Tarvik::Core::Testing
