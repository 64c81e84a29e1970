// The hints over the cars of a match that collect pickups, shown from the match's events, and the
// missing-hint failure.

#include "game/Core/Cars/CarsFixture.h"
#include "game/Core/Cars/RosterMatch.h"

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/TempFolder.h"
#include "game/Configuration/HitsViewConfig.h"
#include "game/Core/CarsManager.h"
#include "game/Core/CarsViewManager.h"
#include "game/Core/IGame.h"
#include "game/Support/TestMeta.h"
#include "game/UI/HintsView.h"
#include "game/UI/PickUpHints.h"

#include <stdexcept>

namespace Tarvik::Core::Cars::Testing
{
namespace
{

// Gives pickups to the cars of a small match and looks for the hints that PickUpHints creates as
// root objects of the scene. Build must come first in each test, since the match and the hints are
// null until then.
class PickUpHintsTest : public CarsTest
{
protected:
    /// The roster with the player's car and one bot; the shipped hint templates are loaded as well.
    void Build(const ConfigPatch& patch = {})
    {
        Load(patch);
        for (const char* name : {"Hint_Coins", "Hint_Gloves", "Hint_Rockets"})
        {
            const auto file =
                Core::Testing::ShippedDataFolder() / "templates" / "Boosters" / (std::string(name) + ".json");
            hints.LoadText(Engine::Testing::ReadBytes(file), file.string());
        }
        // The templates must be in the scene before the first pickup, because a hint is created
        // from the template of its name.
        hints.Install(scene.GetTemplates());
        match = std::make_unique<RosterMatch>(scene, meta, Game(), field);
        // Hints appear only while the match is playing, so without this line the tests that expect
        // one would find none.
        match->game.playing = true;
        shown = std::make_unique<UI::PickUpHints>(scene, match->game, Game().HitsViewConfig());
        match->roster.SetupPlayerCar();
        match->roster.SetupBots(1, 1.0f);
    }

    Car& Player() const { return *match->roster.PlayerCar(); }
    Car& Bot() const { return match->roster.GetBot(0); }

    // The value 10 is what the hint shows as "+10".
    Bonuses::PickUpInfo Coins() const
    {
        return {"PickUp_Coins", PickUpType::Coins, Bonuses::BoosterType::Limited, 10, {}};
    }
    Bonuses::PickUpInfo Rockets() const
    {
        return {"PickUp_RocketsTimed", PickUpType::Rockets, Bonuses::BoosterType::Limited, 2,
                config->pickUps->Find(Configuration::PickUpConfigs::ROCKET_LAUNCHER_CONFIG)};
    }

    /// The hint shown over the car, or null.
    UI::HintsView* HintOver(const Car& car, const std::string& name) const
    {
        // A hint has no link back to its car, so it is recognised by its template name and by
        // standing at the car's position plus the configured offset. The lookup has to follow the
        // pickup before any frame runs, or the car or the hint may have moved.
        const Engine::Vec3 expected =
            car.GetTransform().Position() + Game().HitsViewConfig().PositionOffset();
        for (Engine::SceneObject* object : scene.RootObjects())
        {
            if (object->Name() == name && glm::length(object->GetTransform().Position() - expected) < 1e-4f)
            {
                return object->GetComponent<UI::HintsView>();
            }
        }
        return nullptr;
    }

    Engine::TemplateLibrary hints;
    Core::Testing::TestMeta meta;
    std::unique_ptr<RosterMatch> match;
    // Declared last, so the hints are destroyed before the match whose game they were built on.
    std::unique_ptr<UI::PickUpHints> shown;
};

struct HintCase
{
    const char* name;
    PickUpType type;
    const char* hint;
    const char* text;
};

class PlayerHintTest : public PickUpHintsTest, public ::testing::WithParamInterface<HintCase>
{
};

TEST_P(PlayerHintTest, ThePlayersPickupShowsItsHintWithTheValueOverTheCar)
{
    Build();
    // Any type other than Coins becomes a gloves pickup here, so a case for a third type needs its
    // own branch.
    Bonuses::PickUpInfo pickUp =
        GetParam().type == PickUpType::Coins ? Coins() : Gloves(Bonuses::BoosterType::Limited, 6);
    Player().BoostersHandler().GetSomePickUp(pickUp);
    const UI::HintsView* hint = HintOver(Player(), GetParam().hint);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->HintText()->Text(), GetParam().text);
    EXPECT_EQ(hint->GetTransform().Rotation(), Engine::Math::Identity());
    // With no parent, the hint stays where the pickup happened instead of moving and turning with
    // the car.
    EXPECT_EQ(hint->GetTransform().Parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerHintTest,
                         ::testing::Values(HintCase{"Coins", PickUpType::Coins, "Hint_Coins", "+10"},
                                           HintCase{"Gloves", PickUpType::Gloves, "Hint_Gloves", "+6"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickUpHintsTest, ABotsRocketsShowTheirHintOnlyWhileTheMatchIsPlaying)
{
    Build();
    Bot().BoostersHandler().GetSomePickUp(Rockets());
    EXPECT_NE(HintOver(Bot(), "Hint_Rockets"), nullptr);
    EXPECT_EQ(CountRoots("Hint_Rockets"), 1);

    match->game.playing = false;
    // The first hint is still in the scene, as no frame has run to end it, so a count of 1 means
    // that this second pickup added nothing.
    Bot().BoostersHandler().GetSomePickUp(Rockets());
    EXPECT_EQ(CountRoots("Hint_Rockets"), 1) << "no hint after the match has ended";
}

TEST_F(PickUpHintsTest, AHintAnswersThePickupTheMatchPublishesNotTheCarItself)
{
    Build();
    // Raising the event directly goes round the car's booster handler, so a hint can appear while
    // the car's coin count stays 0.
    match->game.Events().PickedUpCoins.Raise(Player(), Coins());
    EXPECT_NE(HintOver(Player(), "Hint_Coins"), nullptr);
    EXPECT_EQ(Player().BoostersHandler().CoinsCollected(), 0) << "nothing was applied to the car";

    // This car is not in the roster, so its pickup does not reach the match's events. The one hint
    // counted is the player's from above.
    Car& loose = MakeCar("FloatingCar", {30, 5, 0});
    loose.BoostersHandler().GetSomePickUp(Coins());
    EXPECT_EQ(CountRoots("Hint_Coins"), 1) << "a car outside the match publishes on its own record";
}

TEST_F(PickUpHintsTest, ABotsCoinsAndGlovesShowNoHint)
{
    Build();
    // The match is still playing here, so it is the collecting car being a bot that keeps these
    // hints away.
    Bot().BoostersHandler().GetSomePickUp(Coins());
    Bot().BoostersHandler().GetSomePickUp(Gloves(Bonuses::BoosterType::Limited, 6));
    EXPECT_EQ(CountRoots("Hint_Coins") + CountRoots("Hint_Gloves"), 0);
}

TEST_F(PickUpHintsTest, ATypeTheHintsDoNotCoverFailsWithItsNameAndThePickupStillCounts)
{
    // The patch leaves only the coins hint in the list, so looking up rockets or gloves fails.
    Build({{"HitsViewConfig", {{"hintsViews", {"Hint_Coins"}}}}});
    try
    {
        shown->GetHintByType(PickUpType::Rockets);
        FAIL() << "no failure";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "Rockets type is currently not supported");
    }
    EXPECT_EQ(shown->GetHintByType(PickUpType::Coins), "Hint_Coins");

    // The capture starts before the pickup so that it sees the message. The lookup failure ends up
    // in the log and does not leave GetSomePickUp as an exception, and the gloves are still
    // applied to the car.
    const Engine::LogCapture log;
    Player().BoostersHandler().GetSomePickUp(Gloves(Bonuses::BoosterType::Limited, 6));
    EXPECT_TRUE(log.Contains("Gloves type is currently not supported"));
    EXPECT_TRUE(Player().BoostersHandler().HasGloves());
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
