// The field pickups: the kinds a level unlocks, the cycle of kinds over spots and matches, the reload of
// collected spots, and the pickups' height above sunken tiles.

#include "game/Core/Field/FieldFixture.h"

#include "game/GamePlay/PickUp.h"
#include "game/GamePlay/PickUpTimer.h"

#include <string>
#include <vector>

namespace Tarvik::GamePlay::Testing
{
namespace
{

using Core::Testing::ConfigPatch;

/// A coins pickup template named name.
std::string Kind(const std::string& name)
{
    // The name is spliced into the JSON text without escaping, so it must not contain quotes or
    // backslashes.
    return R"({ "name": ")" + name + R"(", "layer": 12,
  "components": [ { "type": "Collider", "shape": "Box", "size": [1, 1, 1], "isTrigger": true },
                  { "type": "PickUp", "pickUpType": "Coins", "rewardValue": 1 } ] })";
}

/// Kinds A, B and C in that cycle order, placed after levels 1, 2 and 3; a reload of one second.
const ConfigPatch PATCH = {
    {"BonusesConfig", {{"pickUpsData", {"A", "B", "C"}}, {"reloadTime", 1.0}, {"offset", {0.0, 1.2, 0.0}}}},
    {"FeaturesConfig",
     {{"pickUpsLevelStart", 2},
      {"pickUpsLevelsStart",
       {{{"pickUp", "A"}, {"levelStart", 1}},
        {{"pickUp", "B"}, {"levelStart", 2}},
        {{"pickUp", "C"}, {"levelStart", 3}}}}}}};

/// Runs the pickups' per-frame tick in the frame phase, as the match controller does.
class PickUpsTicker : public Engine::Component
{
public:
    // Keeps a reference to the fixture's pointer, not to the manager. A manager put there later
    // would be the one ticked, and the pointer has to outlive this component.
    explicit PickUpsTicker(const std::unique_ptr<GameFieldPickupsManager>& pickups) : pickups(pickups) {}

protected:
    void Update() override { pickups->Update(); }

private:
    const std::unique_ptr<GameFieldPickupsManager>& pickups;
};

class GameFieldPickupsManagerTest : public Core::Testing::FieldTest
{
protected:
    /// A generated field whose first `spots` tiles carry the pickups.
    void Prepare(std::size_t spots)
    {
        Generate(PATCH, 1, {{"A.json", Kind("A")}, {"B.json", Kind("B")}, {"C.json", Kind("C")}});
        // The range is cut without a check, so spots must not exceed the number of tiles on the
        // field.
        std::vector<Engine::Ref<Engine::Component>> tiles(
            field->Hexagons().begin(), field->Hexagons().begin() + static_cast<std::ptrdiff_t>(spots));
        pickups->SetHexagonsWithPickups(std::move(tiles));
        // Without this component the manager would get no per-frame update from the scene, and
        // running frames would not bring the reload forward.
        scene.CreateObject("Pickups ticker").AddComponent<PickUpsTicker>(pickups);
    }

    void EnableAt(std::int32_t level)
    {
        // Enable chooses the kinds by the player's level, so the level has to be set first.
        meta.player.CurrentLevel = level;
        pickups->Enable();
    }

    /// The kinds standing on the field, in spot order.
    std::vector<std::string> Standing() const
    {
        std::vector<std::string> names;
        for (const auto& object : pickups->PickUps())
        {
            // A collected spot keeps its entry in the list but the entry is empty until the
            // refill, and it is skipped here. With the middle one of three spots collected, the
            // third spot's name moves up to position 1.
            if (object)
            {
                names.push_back(object->Name());
            }
        }
        return names;
    }

    // An index past the list throws, but an empty entry is not checked for, so call this for a
    // spot whose pickup is standing.
    PickUp& At(std::size_t index) const { return *pickups->PickUps().at(index)->GetComponent<PickUp>(); }

    // The expected height comes from the configuration alone and leaves out the tile's own
    // position.
    float PickUpHeight() const
    {
        return config->GameFieldConfig().FieldHeight() + config->BonusesConfig().Offset().y;
    }
};

struct LevelCase
{
    std::int32_t level;
    std::vector<std::string> kinds;
};

/// Cases read as their level in failures.
void PrintTo(const LevelCase& value, std::ostream* out)
{
    *out << "level " << value.level;
}

class PickUpKindsTest : public GameFieldPickupsManagerTest, public ::testing::WithParamInterface<LevelCase>
{
};

// A kind counts once the level is above its start. At level 3, A (1) and B (2) qualify and C (3)
// does not, so three spots get A, B, A. At level 1 nothing qualifies and the manager stays
// disabled.
TEST_P(PickUpKindsTest, ALevelPlacesTheKindsStartedBeforeItSpotBySpot)
{
    Prepare(3);
    EnableAt(GetParam().level);
    EXPECT_EQ(Standing(), GetParam().kinds);
    EXPECT_EQ(pickups->Enabled(), !GetParam().kinds.empty());
    // There is one timer for each filled spot, so three kinds standing means three timers and an
    // empty field means none.
    EXPECT_EQ(pickups->PickUpTimers().size(), GetParam().kinds.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, PickUpKindsTest,
                         ::testing::Values(LevelCase{1, {}}, LevelCase{2, {"A", "A", "A"}},
                                           LevelCase{3, {"A", "B", "A"}}, LevelCase{4, {"A", "B", "C"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(GameFieldPickupsManagerTest, ACollectedSpotGetsTheNextKindOfTheCycleAfterTheReload)
{
    Prepare(3);
    EnableAt(3);
    ASSERT_EQ(Standing(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(pickups->CurrentPickUpIndex(), 1) << "the cycle points at B";
    const Engine::Vec3 spot = At(2).GetTransform().Position();

    At(2).PickIt();
    // The reload of one second ends between the 45th and the 55th frame, so the spot is seen empty
    // first and refilled ten frames later.
    Frames(45);
    EXPECT_EQ(Standing(), (std::vector<std::string>{"A", "B"}));
    Frames(10);
    ASSERT_EQ(Standing(), (std::vector<std::string>{"A", "B", "B"}));
    EXPECT_NEAR(glm::length(At(2).GetTransform().Position() - spot), 0.0f, 1e-5f);
    EXPECT_EQ(At(2).Index(), 2);
    // The refill took B at index 1. With two kinds unlocked, the cycle wraps back to 0.
    EXPECT_EQ(pickups->CurrentPickUpIndex(), 0);
    EXPECT_FALSE(pickups->PickUpTimers()[2]->IsEnabled());
}

TEST_F(GameFieldPickupsManagerTest, APickupCollectedJustBeforeTheEndIsNotReplaced)
{
    Prepare(3);
    EnableAt(3);
    At(0).PickIt();
    Frames(10);
    pickups->Disable();
    // Far more frames than the reload needs, so a timer that outlived Disable would have placed
    // its pickup by now.
    Frames(100);
    EXPECT_TRUE(Standing().empty());
    EXPECT_TRUE(pickups->PickUpTimers().empty());
    EXPECT_EQ(pickups->PickUpContainer()->GetTransform().Children().size(), 0u);
}

TEST_F(GameFieldPickupsManagerTest, PickupsHoverAtFieldHeightWhileTheirTileIsDown)
{
    Prepare(1);
    Engine::Transform& tile = field->Hexagons().front()->GetTransform();
    // The tile is lowered before the pickups are placed, so a height taken from the tile would
    // come out three units too low. The refill further down is held to the same height.
    tile.SetPosition(tile.Position() - Engine::Vec3(0.0f, 3.0f, 0.0f));
    EnableAt(2);
    EXPECT_NEAR(At(0).GetTransform().Position().y, PickUpHeight(), 1e-5f);

    At(0).PickIt();
    Frames(60);
    ASSERT_EQ(Standing().size(), 1u);
    EXPECT_NEAR(At(0).GetTransform().Position().y, PickUpHeight(), 1e-5f);
}

TEST_F(GameFieldPickupsManagerTest, RefillsReplaceTheirSpotsPickupAndEachRefillReloadsWhenCollected)
{
    Prepare(2);
    EnableAt(4);
    std::vector<std::string> refilled;
    for (int round = 0; round < 5; ++round)
    {
        At(1).PickIt();
        Frames(60);
        // Both sizes are asserted because the next line reads position 1 and the next round
        // collects from spot 1 again.
        ASSERT_EQ(pickups->PickUps().size(), 2u) << "round " << round << ": one entry per spot";
        ASSERT_EQ(Standing().size(), 2u) << "round " << round << ": the refill was collectable again";
        refilled.push_back(Standing()[1]);
    }
    // The first placement used A and B, so the refills go on from C and wrap round: C, A, B, C, A.
    EXPECT_EQ(refilled, (std::vector<std::string>{"C", "A", "B", "C", "A"}));
    // Five pickups were collected and five placed, yet two objects remain: the collected ones
    // leave the container instead of piling up.
    EXPECT_EQ(pickups->PickUpContainer()->GetTransform().Children().size(), 2u);
}

TEST_F(GameFieldPickupsManagerTest, TheCycleCarriesAcrossMatchesAndStartsOverPastAShorterList)
{
    Prepare(2);
    EnableAt(4);
    EXPECT_EQ(Standing(), (std::vector<std::string>{"A", "B"}));
    pickups->Disable();

    EnableAt(4);
    EXPECT_EQ(Standing(), (std::vector<std::string>{"C", "A"})) << "the next match goes on with the cycle";
    EXPECT_EQ(pickups->CurrentPickUpIndex(), 1);
    pickups->Disable();

    // Two spots use up two kinds per match. This third match takes B and C and leaves the index at
    // 0. The fourth takes A and B and leaves it at 2.
    EnableAt(4);
    EXPECT_EQ(pickups->CurrentPickUpIndex(), 0);
    pickups->Disable();
    EnableAt(4);
    ASSERT_EQ(pickups->CurrentPickUpIndex(), 2) << "points at C, past the two kinds of level 3";
    pickups->Disable();

    // Level 3 unlocks two kinds, with indexes 0 and 1. The saved index 2 lies outside that list,
    // so the cycle begins again at A.
    EnableAt(3);
    EXPECT_EQ(Standing(), (std::vector<std::string>{"A", "B"})) << "after the level was lowered";
}

} // namespace
} // namespace Tarvik::GamePlay::Testing
