// The shipped trampoline on a real field: where trampolines stand, the tiles and pickups they carry, and the
// floor under them.

#include "game/Core/Field/FieldFixture.h"

#include "game/Core/Trampolines/Trampoline.h"
#include "game/GamePlay/PickUp.h"
#include "game/GamePlay/PickUpComponentTypes.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Tarvik::Core::Testing
{
namespace
{

// Reads the template's whole text in one go. A file that cannot be opened yields an empty string
// here, not an error, so the failure shows up later in the build.
std::string ShippedTrampoline()
{
    std::ifstream file(ShippedDataFolder() / "templates" / "Boosters" / "Trampoline.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class TrampolinesTest : public FieldTest
{
protected:
    /// A field at the trampolines' first level with the shipped trampoline and the patch applied.
    void GenerateWithTrampolines(ConfigPatch patch = {})
    {
        // The assignment replaces a FeaturesConfig entry that the caller put in the patch. The
        // patch is taken by value, so the caller's own copy stays as it was.
        patch["FeaturesConfig"] = {{"pickUpsLevelStart", 1000}};
        Build(patch, 1, {{"Trampoline.json", ShippedTrampoline()}});
        GamePlay::CataloguePickUpTemplates(*templates,
                                           Configuration::LoadPickUpConfigs(ShippedDataFolder() / "config"));
        // The level comes from the built configuration, so Build has to run first. It must also be
        // set before GenerateField, because the field is generated for the player's current level.
        meta.player.CurrentLevel = config->FeaturesConfig().TrampolinesLevelStart();
        field->GenerateField();
    }

    std::vector<Trampoline*> Standing() const { return field->Trampolines().Trampolines(); }
};

/// Five candidate spots; the third stands high above the field.
nlohmann::json FiveSpots()
{
    nlohmann::json spots = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
    {
        // x runs -8, -4, 0, 4, 8, so a spot's number can be worked back from x alone.
        spots.push_back({{"position", {-8.0 + 4.0 * i, i == 2 ? 7.0 : 0.0, 3.0}}, {"angle", 30.0 * i}});
    }
    return spots;
}

TEST_F(TrampolinesTest, TrampolinesStandAtDistinctSpotsAtTheFieldHeight)
{
    // With five spots, a limit of 2 is reached, while a limit of 10 is cut down to the five that
    // exist.
    for (const int most : {2, 10})
    {
        SCOPED_TRACE(most);
        GenerateWithTrampolines(
            {{"TrampolinesConfig", {{"maxTrampolinesAmount", most}, {"trampolinePositions", FiveSpots()}}}});
        for (int round = 0; round < 3; ++round)
        {
            std::set<long> spots;
            for (const Trampoline* trampoline : Standing())
            {
                const Engine::Vec3 p = trampoline->GetTransform().Position();
                EXPECT_FLOAT_EQ(p.y, config->GameFieldConfig().FieldHeight())
                    << "the spot's height is ignored";
                EXPECT_FLOAT_EQ(p.z, 3.0f);
                // Turns x back into the spot's number: x = 4 gives (4 + 8) / 4 = 3. Rounding
                // absorbs float error, and the set merges repeats, so two trampolines on one spot
                // would make it smaller than Standing().
                spots.insert(std::lround((p.x + 8.0f) / 4.0f));
            }
            EXPECT_EQ(Standing().size(), most == 2 ? 2u : 5u);
            EXPECT_EQ(spots.size(), Standing().size()) << "distinct spots";
            // The next round expects a full set standing again after this reset, so placement is
            // checked on a reset field as well as on a fresh one.
            field->ResetField();
            Frames(1);
        }
    }
}

TEST_F(TrampolinesTest, TheShippedTrampolineMarksItsTilesStandsOnThemAndCarriesPickUpsThatAreNotReplaced)
{
    GenerateWithTrampolines({{"TrampolinesConfig",
                              {{"maxTrampolinesAmount", 1},
                               {"trampolinePositions", {{{"position", {0, 0, 0}}, {"angle", 45}}}}}}});
    ASSERT_EQ(Standing().size(), 1u);
    Trampoline& trampoline = *Standing().front();
    int statics = 0;
    for (const auto& tile : field->Hexagons())
    {
        statics += tile->State() == HexagonState::Static ? 1 : 0;
    }
    EXPECT_GE(statics, 2) << "tiles under the body";

    // This list is kept through the collection below. The handle of a destroyed pickup then tests
    // false, which is how the test sees that it is gone.
    const auto pickUps = trampoline.PickUps();
    ASSERT_EQ(pickUps.size(), 2u);
    for (const auto& pickUp : pickUps)
    {
        EXPECT_FALSE(pickUp->GetSceneObject().ActiveInHierarchy()) << "hidden until the match starts";
        EXPECT_EQ(pickUp->GetSceneObject().Layer(), config->LayersConfig().PickUpsLayer());
    }

    field->Start();
    for (const auto& pickUp : pickUps)
    {
        EXPECT_TRUE(pickUp->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(pickUp->Index(), 0);
    }
    pickUps.front()->PickIt();
    Frames(30);
    EXPECT_FALSE(pickUps.front()) << "collected";
    EXPECT_FALSE(trampoline.Dropped()) << "the tiles still carry it";
    // A second start is where a replacement could appear. The count is taken from the scene
    // hierarchy and not from the handles above, so a newly made pickup would be noticed.
    field->Start();
    Frames(1);
    const auto left = trampoline.GetSceneObject().GetComponentsInChildren<GamePlay::PickUp>();
    EXPECT_EQ(left.size(), 1u) << "nobody replaces a trampoline's pickup";
}

} // namespace
} // namespace Tarvik::Core::Testing
