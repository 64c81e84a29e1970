/*
 * Drives field tiles through colouring, sinking, hiding and rising in fixed frames, and checks
 * state, height, material and collision where one phase gives way to the next. A touch puts a tile
 * in the field's touched list, the field's update moves it on, and it leaves the list once it
 * rests again. The fixture generates a small field before each test, so tests pick a tile by index
 * and count frames from the touch. Later tests break into the cycle with repeated touches, resets,
 * a paused match or a state set by hand, and also cover the rebound height check and a refused
 * touch.
 */
#include "game/Core/Field/FieldFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/Core/CarsManager.h"
#include "game/Support/TestGame.h"

#include <algorithm>
#include <vector>

namespace Tarvik::Core::Testing
{
namespace
{

// Timings chosen so that no state change falls on a frame boundary: the tile texture starts at offset 0.9
// and scrolls 0.038 per frame; tiles sink and rise 0.044 per frame from 0.5; they stay away 0.99 s.
const ConfigPatch CYCLE = {{"GameFieldConfig",
                            {{"fieldSize", 3},
                             {"fieldHeight", 0.5},
                             {"coloringSpeed", 1.9},
                             {"dropLiftSpeed", 2.2},
                             {"hideTime", 0.99}}}};

class HexagonCycleTest : public FieldTest
{
protected:
    void SetUp() override { Generate(CYCLE); }

    // Counts the frames until the tile is first seen outside the given state, and gives 0 if it is
    // not in that state at the start. The cap of 1000 turns a tile that never moves on into a
    // wrong count instead of an endless loop.
    int FramesUntilLeaving(const Hexagon& tile, HexagonState state)
    {
        int frames = 0;
        while (tile.State() == state && frames < 1000)
        {
            scene.Frame(DT);
            ++frames;
        }
        return frames;
    }

    void Touch(const Hexagon& tile) { field->CarOnTouchedHexagon(tile.GetSceneObject()); }
    static float Height(const Hexagon& tile) { return tile.GetTransform().Position().y; }
};

TEST_F(HexagonCycleTest, TouchedTileColoursSinksHidesAndRisesBack)
{
    Hexagon& tile = Tile(4);
    const Hexagon& neighbour = Tile(3);
    Touch(tile);
    EXPECT_EQ(tile.State(), HexagonState::Coloring);
    ASSERT_EQ(field->TouchedHexagons().size(), 1u);

    // 21 frames scroll 0.798, just short of the 0.8 needed, so the 22nd ends the phase.
    EXPECT_EQ(FramesUntilLeaving(tile, HexagonState::Coloring), 22); // (0.9 - 0.1) / 1.9 s
    EXPECT_EQ(tile.State(), HexagonState::Drop);
    // 22 full steps would leave 0.9 - 0.836 = 0.064, so the last step has to stop at 0.1 for this
    // to hold.
    EXPECT_FLOAT_EQ(tile.Material().mainTextureOffset.y, 0.1f);
    EXPECT_TRUE(tile.Renderer()->HasMaterialInstance());
    // The touched tile scrolls its own material instance. Scrolling the shared material would
    // shift the texture of the resting neighbour too.
    EXPECT_FLOAT_EQ(neighbour.Renderer()->DrawnMaterial()->mainTextureOffset.y, 0.9f)
        << "shared one untouched";

    // 11 steps take the tile from 0.5 to 0.016 and the 12th to -0.028. Hiding depends on passing
    // 0, not on leaving the field height.
    Frames(11);
    EXPECT_EQ(tile.State(), HexagonState::Drop) << "below the field height but still above 0";
    EXPECT_GT(Height(tile), 0.0f);
    EXPECT_LT(Height(tile), 0.5f);
    EXPECT_TRUE(tile.GetSceneObject().ActiveSelf());
    Frames(1);
    EXPECT_EQ(tile.State(), HexagonState::Hidden);
    EXPECT_LT(Height(tile), 0.0f);
    EXPECT_FALSE(tile.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(tile.Renderer()->HasMaterialInstance()) << "shared material back once hidden";
    EXPECT_FALSE(TileLayerBlocksAt(tile)) << "a hidden tile no longer collides";
    EXPECT_TRUE(TileLayerBlocksAt(neighbour));

    // 49 frames add up to 0.98 s and 50 to 1.00 s, the first total above 0.99.
    EXPECT_EQ(FramesUntilLeaving(tile, HexagonState::Hidden), 50); // HideTime > 0.99 s
    EXPECT_EQ(tile.State(), HexagonState::Lift);
    // The timer is cleared on the normal way out of Hidden; a reset leaves it as it was, which a
    // later test relies on.
    EXPECT_FLOAT_EQ(tile.HideTime(), 0.0f);
    EXPECT_TRUE(tile.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(TileLayerBlocksAt(tile));

    // The rise starts at about -0.028, so 0.528 / 0.044 is almost exactly 12 steps. Float rounding
    // decides whether a 13th is needed, hence the range.
    const int liftFrames = FramesUntilLeaving(tile, HexagonState::Lift); // 0.5 / 2.2 s, give or take a frame
    EXPECT_GE(liftFrames, 12);
    EXPECT_LE(liftFrames, 13);
    EXPECT_EQ(tile.State(), HexagonState::Default);
    // Compared without tolerance on purpose: a 13th step would overshoot to about 0.544, so the
    // height must be set and not just accumulated.
    EXPECT_EQ(Height(tile), 0.5f) << "set to exactly the field height";
    EXPECT_TRUE(field->TouchedHexagons().empty());
}

// Two tiles start together and only one is touched again before every frame. If a touch restarted
// the cycle or added a second list entry, the pair would drift apart or the list would grow beyond
// 2.
TEST_F(HexagonCycleTest, TouchingATileOnItsWayDoesNotRestartIt)
{
    Hexagon& calm = Tile(0);
    Hexagon& retouched = Tile(8);
    Touch(calm);
    Touch(retouched);
    std::vector<HexagonState> seen;
    while (calm.State() != HexagonState::Default && seen.size() < 1000)
    {
        // The touch comes before the frame, so the last one still meets a rising tile. A touch
        // after both tiles had come to rest would start a new cycle.
        Touch(retouched);
        scene.Frame(DT);
        ASSERT_EQ(retouched.State(), calm.State()) << "frame " << seen.size();
        ASSERT_EQ(Height(retouched), Height(calm));
        ASSERT_EQ(field->TouchedHexagons().size(), calm.State() == HexagonState::Default ? 0u : 2u);
        seen.push_back(calm.State());
    }
    // Makes sure the comparison above really covered the four moving states and did not pass by
    // skipping one.
    for (HexagonState state :
         {HexagonState::Coloring, HexagonState::Drop, HexagonState::Hidden, HexagonState::Lift})
    {
        EXPECT_NE(std::find(seen.begin(), seen.end(), state), seen.end()) << static_cast<int>(state);
    }
}

TEST_F(HexagonCycleTest, ResetFieldSendsTilesAtAnyPointOfTheCycleBackToRest)
{
    for (HexagonState state :
         {HexagonState::Coloring, HexagonState::Drop, HexagonState::Hidden, HexagonState::Lift})
    {
        // Each round gets a new field, so neither the hide time nor the material of the previous
        // round carries over. The tile has to be looked up again afterwards.
        Generate(CYCLE);
        Hexagon& tile = Tile(4);
        Touch(tile);
        while (tile.State() != state)
        {
            scene.Frame(DT);
        }
        // Three frames go well into the phase without ending it: the shortest phases last about 12
        // frames.
        Frames(3);
        ASSERT_EQ(tile.State(), state);

        field->ResetField();
        EXPECT_EQ(tile.State(), HexagonState::Default) << static_cast<int>(state);
        EXPECT_EQ(Height(tile), 0.5f) << static_cast<int>(state);
        EXPECT_TRUE(tile.GetSceneObject().ActiveSelf()) << static_cast<int>(state);
        EXPECT_FALSE(tile.Renderer()->HasMaterialInstance()) << static_cast<int>(state);
        EXPECT_TRUE(field->TouchedHexagons().empty());
        // Update throws for a resting tile in the touched list, so these frames also matter for a
        // reset that forgot to empty it.
        Frames(5);
        EXPECT_EQ(tile.State(), HexagonState::Default) << "no longer updated";
    }
}

TEST_F(HexagonCycleTest, ResetFieldKeepsHideTimeSoTheTileComesBackSooner)
{
    Hexagon& tile = Tile(4);
    Touch(tile);
    while (tile.State() != HexagonState::Hidden)
    {
        scene.Frame(DT);
    }
    Frames(20);
    field->ResetField();
    EXPECT_NEAR(tile.HideTime(), 0.4f, 1e-4f);

    Touch(tile);
    while (tile.State() != HexagonState::Hidden)
    {
        scene.Frame(DT);
    }
    // The 20 hidden frames before the reset left 0.4 s on the timer. The remaining 0.59 s take 30
    // frames instead of the usual 50.
    EXPECT_EQ(FramesUntilLeaving(tile, HexagonState::Hidden), 30);
}

TEST_F(HexagonCycleTest, TilesFreezeWhileNoMatchIsActive)
{
    Hexagon& tile = Tile(4);
    Touch(tile);
    Frames(5);
    const float offset = tile.Material().mainTextureOffset.y;
    matchActive = false;
    // 50 frames are more than twice the 22 that colouring needs, so a tile that kept running would
    // have left the state.
    Frames(50);
    EXPECT_EQ(tile.State(), HexagonState::Coloring);
    EXPECT_FLOAT_EQ(tile.Material().mainTextureOffset.y, offset);
    matchActive = true;
    Frames(1);
    EXPECT_LT(tile.Material().mainTextureOffset.y, offset);
}

TEST_F(HexagonCycleTest, TilesMoveOnlyWhileTheMatchRunsOrBotsRemain)
{
    TestGame game;
    // Replaces the fixture's field with one that asks this test's own game object. The cars
    // manager needs the field, so it is built second and handed to the game before the tiles are
    // generated.
    field =
        std::make_unique<GameFieldManager>(scene, config->GameFieldConfig(), *config, meta, game, *pickups);
    const auto roster = std::make_unique<CarsManager>(scene, game, meta, *config, *field);
    game.roster = roster.get();
    field->GenerateField();
    Hexagon& tile = Tile(4);
    Touch(tile);
    Frames(5);
    // Five running frames would have brought the offset to 0.71. The touch itself is kept, as the
    // tile starts moving once the game plays, without a new touch.
    EXPECT_FLOAT_EQ(tile.Material().mainTextureOffset.y, 0.9f) << "no match and no bots";
    game.playing = true;
    Frames(5);
    EXPECT_LT(tile.Material().mainTextureOffset.y, 0.9f);
}

TEST_F(HexagonCycleTest, ReboundNeedsATileClearlyHigherThanTheCar)
{
    const float limit = config->GameFieldConfig().Trampolines().MinHexagonOffsetForHitDetection();
    Hexagon& tile = Tile(4);
    Engine::Collision contact;
    contact.collider = tile.GetSceneObject().GetComponent<Engine::Collider>();
    contact.contacts.push_back({tile.GetTransform().Position(), Engine::Vec3(1, 0, 0), 0.0f});
    Engine::SceneObject& car = scene.CreateObject("Car");
    Engine::Component& body = car.AddComponent<Engine::Component>();
    // The car is put this far below the tile; -1 puts it above. The 0.05 margins keep rounding
    // from deciding the cases next to the limit.
    for (const float below : {limit + 0.05f, limit - 0.05f, -1.0f})
    {
        car.GetTransform().SetPosition(tile.GetTransform().Position() - Engine::Vec3(0, below, 0));
        EXPECT_EQ(field->MinHexagonOffsetIsRespected(body, contact), below > limit) << below;
    }
}

TEST_F(HexagonCycleTest, RestingTileInTheTouchedListIsAnInternalError)
{
    Hexagon& tile = Tile(4);
    Touch(tile);
    // Setting the state directly leaves the tile in the touched list, a combination that the
    // normal cycle and ResetField both avoid.
    tile.SetState(HexagonState::Default);
    try
    {
        field->Update();
        FAIL() << "expected std::out_of_range";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "Default state unsupported.");
    }
}

TEST_F(HexagonCycleTest, TouchOnAnObjectThatIsNotATileIsRefused)
{
    const Engine::SceneObject& stranger = scene.CreateObject("Stranger");
    // The refusal must come before the list is changed, so a failed touch leaves nothing behind to
    // update.
    EXPECT_THROW(field->CarOnTouchedHexagon(stranger), std::invalid_argument);
    EXPECT_TRUE(field->TouchedHexagons().empty());
}

} // namespace
} // namespace Tarvik::Core::Testing
