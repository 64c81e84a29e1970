/*
 * Checks how trampolines and pickups come and go on a generated field as the player's level
 * changes. The tests set the level in the shared meta and then call GenerateField, ResetField or
 * Start, which react to it in different ways. A small trampoline template with known sizes stands
 * in the field, so the tiles under its body and the depth of its drop can be worked out. Replaced
 * or disabled objects leave the scene only when a frame runs, so the tests step one before they
 * look at what is left.
 */
#include "game/Core/Field/FieldFixture.h"

#include "engine/physics/Collider.h"
#include "game/Core/Trampolines/ColliderBounds.h"
#include "game/Core/Trampolines/Trampoline.h"

#include <set>

namespace Tarvik::Core::Testing
{
namespace
{

// A small trampoline: a 3 x 1 x 3 body reaching a little below the field height, a ramp at its front and
// one pickup of its own.
const char* TRAMPOLINE = R"({
  "name": "Trampoline", "layer": 9,
  "components": [ { "type": "Trampoline", "jumpCollider": "Ramp", "boundCollider": "Body", "pickUpsRoot": "PickUps",
                    "hexagonLayer": 8, "checkFloorPeriod": 0.1, "checkFloorRadius": 0.5,
                    "dropDistance": 3, "dropTime": 0.5 } ],
  "children": [
    { "name": "Body", "layer": 9, "position": [0, 0.3, 0],
      "components": [ { "type": "Collider", "shape": "Box", "size": [3, 1, 3] } ] },
    { "name": "Ramp", "layer": 9, "position": [0, 0.3, 2], "rotation": [-20, 0, 0],
      "components": [ { "type": "Collider", "shape": "Box", "size": [3, 0.2, 1] } ] },
    { "name": "PickUps", "children": [ { "name": "Coin" } ] }
  ]
})";

// Keyed by template file name, in the form Build and Generate take for extra templates.
const std::map<std::string, std::string> TRAMPOLINE_TEMPLATE = {{"Trampoline.json", TRAMPOLINE}};

class FieldTrampolinesTest : public FieldTest
{
protected:
    // Read from the loaded configuration, so it can be called only after Build or Generate.
    std::int32_t TrampolinesLevel() const { return config->FeaturesConfig().TrampolinesLevelStart(); }

    // The pointers serve to tell one set from another. Those taken before a reset must not be
    // followed once a frame has run, as their trampolines may be gone.
    std::set<const Trampoline*> Current() const
    {
        const auto list = field->Trampolines().Trampolines();
        return {list.begin(), list.end()};
    }

    // Relies on the template having a direct child of this name, which holds for the one above.
    static const Engine::SceneObject& PickUpsRoot(const Trampoline& trampoline)
    {
        return trampoline.GetTransform().Find("PickUps")->GetSceneObject();
    }
};

TEST_F(FieldTrampolinesTest, TrampolinesStandAtRandomSpotsAndMarkTheTilesUnderThem)
{
    // Build and GenerateField are called apart because the starting level is known only once the
    // configuration is loaded, and it has to be set before the field is generated.
    Build({}, 1, TRAMPOLINE_TEMPLATE);
    meta.player.CurrentLevel = TrampolinesLevel();
    field->GenerateField();

    const auto& trampolinesConfig = config->GameFieldConfig().Trampolines();
    const auto trampolines = field->Trampolines().Trampolines();
    ASSERT_EQ(trampolines.size(), static_cast<std::size_t>(trampolinesConfig.MaxTrampolinesAmount()));
    // Collects the indexes of the configured spots that were matched. A trampoline off every spot
    // adds nothing and two on one spot add a single index, so the sizes agree only if each has a
    // spot of its own. This needs the configured positions to differ.
    std::set<std::size_t> spots;
    for (const Trampoline* trampoline : trampolines)
    {
        const Engine::Vec3 p = trampoline->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.y, config->GameFieldConfig().FieldHeight());
        for (std::size_t i = 0; i < trampolinesConfig.TrampolinePositions().size(); ++i)
        {
            const auto& spot = trampolinesConfig.TrampolinePositions()[i];
            if (std::abs(spot.position.x - p.x) < 1e-4f && std::abs(spot.position.z - p.z) < 1e-4f)
            {
                spots.insert(i);
                // The angle turns +Z about the vertical axis: 0 gives (0, 0, 1) and 90 gives (1,
                // 0, 0). The expected vector is level, so the ramp's own tilt of -20 degrees must
                // not show in the result.
                const Engine::Vec3 forward =
                    Engine::Math::Euler(Engine::Vec3(0, spot.angle, 0)) * Engine::Vec3(0, 0, 1);
                EXPECT_NEAR(glm::length(field->GetTrampolineForward(*trampoline->JumpCollider()) - forward),
                            0, 1e-4f);
            }
        }
        // Only the ramp's collider counts as a jumper, not the body's. The trampoline's own
        // pickups stay hidden until the match starts.
        EXPECT_TRUE(field->IsJumper(*trampoline->JumpCollider()));
        EXPECT_FALSE(field->IsJumper(*trampoline->BoundCollider()));
        EXPECT_FALSE(PickUpsRoot(*trampoline).ActiveSelf());
    }
    EXPECT_EQ(spots.size(), trampolines.size()) << "distinct configured spots";

    int statics = 0;
    for (const auto& tile : field->Hexagons())
    {
        // Tile positions are at the field height. The body is centred 0.3 above it and is 1 high,
        // so it spans from -0.2 to 0.8 around that height and contains the centres of the tiles
        // beneath. A body that ended above the field height would contain none.
        bool underABody = false;
        for (const Trampoline* trampoline : trampolines)
        {
            underABody |=
                ColliderBounds::Of(*trampoline->BoundCollider()).Contains(tile->GetTransform().Position());
        }
        // Checked both ways: a tile under a body must be Static and a tile clear of all bodies
        // must not be.
        EXPECT_EQ(tile->State() == HexagonState::Static, underABody) << tile->GetSceneObject().Name();
        statics += underABody ? 1 : 0;
    }
    // Without a single tile under a body the comparison above would pass while proving little.
    EXPECT_GT(statics, 0);
    EXPECT_FALSE(field->IsJumper(*Tile(0).GetSceneObject().GetComponent<Engine::Collider>()));

    // Static tiles take part in every match: the reset clears them and replaces the trampolines.
    const auto before = Current();
    // The tile states are read before the next frame, so the reset itself must clear them. The
    // frame then lets the old trampolines go before the new set is taken.
    field->ResetField();
    for (const auto& tile : field->Hexagons())
    {
        EXPECT_EQ(tile->State(), HexagonState::Default);
    }
    scene.Frame(DT);
    const auto after = Current();
    EXPECT_EQ(after.size(), before.size());
    for (const Trampoline* trampoline : after)
    {
        EXPECT_EQ(before.count(trampoline), 0u) << "a fresh set";
    }

    field->Start();
    for (const Trampoline* trampoline : after)
    {
        EXPECT_TRUE(PickUpsRoot(*trampoline).ActiveSelf());
    }
}

TEST_F(FieldTrampolinesTest, TrampolinesAppearFromTheirLevelAndStayWhenTheLevelIsLowered)
{
    Generate({}, 1, TRAMPOLINE_TEMPLATE);
    EXPECT_FALSE(field->Trampolines().Any());

    meta.player.CurrentLevel = TrampolinesLevel();
    field->ResetField();
    EXPECT_FALSE(field->Trampolines().Any()) << "the reset adds them only on the level after the first one";
    field->Start();
    EXPECT_TRUE(field->Trampolines().Any()) << "match start adds them from the first level";

    // Builds new managers at level 1, so the trampolines added by Start above do not carry over.
    // The reset one level past the start then has to add them by itself.
    Generate({}, 1, TRAMPOLINE_TEMPLATE);
    meta.player.CurrentLevel = TrampolinesLevel() + 1;
    field->ResetField();
    EXPECT_TRUE(field->Trampolines().Any());

    // The level decides only whether trampolines are first added. Once the field has them, a reset
    // at a lower level keeps the field supplied.
    meta.player.CurrentLevel = 1;
    field->ResetField();
    scene.Frame(DT);
    EXPECT_TRUE(field->Trampolines().Any());
}

TEST_F(FieldTrampolinesTest, TrampolineSinksOnceTheTilesUnderItAreGone)
{
    // One configured spot at the origin and a limit of one make the trampoline's place certain, so
    // the tiles to remove can be found by distance.
    Build({{"TrampolinesConfig",
            {{"maxTrampolinesAmount", 1},
             {"trampolinePositions", nlohmann::json::array({{{"position", {0, 0, 0}}, {"angle", 0}}})}}}},
          1, TRAMPOLINE_TEMPLATE);
    meta.player.CurrentLevel = TrampolinesLevel() + 1;
    field->GenerateField();
    // The reset replaces the trampoline and clears the Static tiles under it, as the first test
    // checks. The frame afterwards leaves just the new one to follow.
    field->ResetField();
    scene.Frame(DT);
    ASSERT_EQ(field->Trampolines().Trampolines().size(), 1u);
    Trampoline& trampoline = *field->Trampolines().Trampolines().front();
    const float height = config->GameFieldConfig().FieldHeight();

    // Thirty frames of 0.02 s are 0.6 s, enough for several floor checks at the template's period
    // of 0.1 s.
    Frames(30);
    EXPECT_FALSE(trampoline.Dropped()) << "tiles still under it";

    for (const auto& tile : field->Hexagons())
    {
        // The far corners of the ramp are about 2.9 from the centre and the floor check adds 0.5,
        // so a radius of 4 takes in the tiles that could hold the trampoline up, with room to
        // spare.
        if (glm::length(tile->GetTransform().Position() - trampoline.GetTransform().Position()) < 4.0f)
        {
            field->CarOnTouchedHexagon(tile->GetSceneObject());
        }
    }
    // Touched tiles need time to go, so the test waits for the drop. The limit of 500 frames, 10 s
    // of game time, turns a trampoline that stays up into a failure instead of an endless loop.
    int frames = 0;
    while (!trampoline.Dropped() && frames < 500)
    {
        scene.Frame(DT);
        ++frames;
    }
    ASSERT_TRUE(trampoline.Dropped());
    // Another 0.6 s outlasts the template's dropTime of 0.5 s, so the trampoline has come to rest
    // its full dropDistance of 3 below the field height.
    Frames(30);
    EXPECT_NEAR(trampoline.GetTransform().Position().y, height - 3.0f, 1e-4f);

    // Takes effect at once: both the flag and the height are checked with no frame in between.
    trampoline.ResetPosition();
    EXPECT_FALSE(trampoline.Dropped());
    EXPECT_FLOAT_EQ(trampoline.GetTransform().Position().y, height);
}

TEST_F(FieldTest, PickUpsAreEnabledFromTheirLevelAndCycleThroughTheUnlockedKinds)
{
    const std::map<std::string, std::string> kinds = {{"Coins.json", R"({ "name": "PickUp_Coins" })"},
                                                      {"Gloves.json", R"({ "name": "PickUp_GlovesTimed" })"}};
    Generate({}, 1, kinds);
    field->Start();
    EXPECT_FALSE(pickups->Enabled()) << "level 1 is below the first pickups level";

    // Coins start after level 1 and gloves after level 2: level 3 has both, in the configured order.
    meta.player.CurrentLevel = 3;
    // Start looks at the level again, so the same field gains its pickups without being generated
    // anew.
    field->Start();
    ASSERT_TRUE(pickups->Enabled());
    const auto& spots = pickups->HexagonsWithPickups();
    const auto& placed = pickups->PickUps();
    ASSERT_EQ(placed.size(), spots.size());
    const auto& offset = config->BonusesConfig().Offset();
    // Pickups and spots share their indexes. The height comes from the configured field height
    // plus the offset, while x and z follow the tile.
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_EQ(placed[i]->Name(), i % 2 == 0 ? "PickUp_Coins" : "PickUp_GlovesTimed");
        const Engine::Vec3 tile = spots[i]->GetTransform().Position();
        const Engine::Vec3 expected(tile.x + offset.x, config->GameFieldConfig().FieldHeight() + offset.y,
                                    tile.z + offset.z);
        EXPECT_NEAR(glm::length(placed[i]->GetTransform().Position() - expected), 0.0f, 1e-4f);
        EXPECT_EQ(placed[i]->GetTransform().Parent(), &pickups->PickUpContainer()->GetTransform());
    }
    // The index is left at the kind that would come next: with two kinds, 9 spots end on coins and
    // leave 1, while an even number of spots leaves 0.
    EXPECT_EQ(pickups->CurrentPickUpIndex(), static_cast<std::int32_t>(spots.size() % 2));

    // A Ref of its own, not a reference into the list, so it can still be asked after Disable
    // whether its object lives. It turns false once the frame has destroyed the pickup.
    const Engine::Ref<Engine::SceneObject> first = placed.front();
    pickups->Disable();
    scene.Frame(DT);
    EXPECT_FALSE(pickups->Enabled());
    EXPECT_FALSE(first);
}

} // namespace
} // namespace Tarvik::Core::Testing
