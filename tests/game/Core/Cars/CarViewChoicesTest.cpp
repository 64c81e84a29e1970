// The player's look chosen in the store: a previewed skin that is not owned changes only the car, an owned
// one is selected and saved; a trail is put on, shown, and selected only when asked.

#include "CarsFixture.h"
#include "RosterMatch.h"

#include "engine/storage/JsonRecord.h"
#include "game/Common/Prefs.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Support/TestMeta.h"

namespace Tarvik::Core::Cars::Testing
{
namespace
{

// Applies skins and trails to the player's car through CarsViewManager and compares three places:
// the car itself, the profile in memory, and the stored JSON. SetUp fills the profile before
// RosterMatch is built from it and then creates the player car, which Player() relies on. A
// missing key in the stored record reads as "", just like an empty store. The member meta is
// declared before look, so it outlives the match built on it.
class CarViewChoicesTest : public CarsTest
{
protected:
    void SetUp() override
    {
        Load();
        meta.player.Skin = "Skin_Pebble";
        meta.player.OpenSkins = {"Skin_Pebble", "Skin_Comet"};
        meta.player.Trail = "Trail_Default";
        look = std::make_unique<RosterMatch>(scene, meta, Game(), field);
        look->roster.SetupPlayerCar();
    }

    CarsViewManager& Views() const { return look->views; }
    Car& Player() const { return *look->roster.PlayerCar(); }
    /// A field of the stored profile, or "" when nothing is stored.
    std::string Stored(const char* key) const
    {
        const std::string text = services.Store().GetString(Common::Prefs::PLAYER_DATA_KEY);
        return text.empty() ? "" : Engine::ParseJsonText(text, "stored").value(key, "");
    }

    Core::Testing::TestMeta meta;
    std::unique_ptr<RosterMatch> look;
};

TEST_F(CarViewChoicesTest, APreviewedSkinChangesTheCarAndOnlyAnOwnedOneIsSelected)
{
    // Not among the open skins, so the car changes while the profile and the store must not.
    Views().SetPlayerSkin("Skin_Marlin");
    EXPECT_EQ(Player().CarView()->GetSceneObject().Name(), "Skin_Marlin");
    EXPECT_EQ(meta.player.Skin, "Skin_Pebble");
    EXPECT_EQ(Stored("Skin"), "") << "nothing saved";

    Views().SetPlayerSkin("Skin_Comet");
    EXPECT_EQ(Player().CarView()->GetSceneObject().Name(), "Skin_Comet");
    EXPECT_EQ(meta.player.Skin, "Skin_Comet");
    EXPECT_EQ(Stored("Skin"), "Skin_Comet");
    EXPECT_EQ(Views().GetPlayerCurrentSkinPrefab(), "Skin_Comet");
}

TEST_F(CarViewChoicesTest, ATrailIsShownOnTheCarAndSelectedOnlyWhenAsked)
{
    const Configuration::TrailConfigObject& sparks = Cars().Trails().at(1);
    // The first flag selects and saves the trail, the second plays the drifting show; here it is
    // only shown.
    Views().SetPlayerTrail(sparks, false, true);
    ASSERT_NE(Player().Trails().TrailConfig(), nullptr);
    EXPECT_EQ(Player().Trails().TrailConfig(), &sparks);
    EXPECT_TRUE(Player().Trails().IsSteering()) << "the drifting show plays";
    EXPECT_EQ(meta.player.Trail, "Trail_Default");
    // Compares addresses, as the trail returned is the config's own entry. It follows the profile,
    // not what the car wears at the moment.
    EXPECT_EQ(&Views().GetPlayerCurrentTrail(), &Cars().Trails().at(0));

    // Four seconds, enough for the show to end by itself, so the next call is checked from a quiet
    // state.
    Frames(200);
    EXPECT_FALSE(Player().Trails().IsSteering());
    Views().SetPlayerTrail(sparks, true, false);
    EXPECT_FALSE(Player().Trails().IsSteering());
    EXPECT_EQ(meta.player.Trail, sparks.Trail());
    EXPECT_EQ(Stored("Trail"), sparks.Trail());
    EXPECT_EQ(&Views().GetPlayerCurrentTrail(), &sparks);

    // A profile may name a trail that the config lacks; the lookup then has to give the default
    // one instead of failing.
    meta.player.Trail = "Trail_Missing";
    EXPECT_EQ(Views().GetPlayerCurrentTrail().Trail(), Cars().DefaultTrail().Trail()) << "falls back";
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
