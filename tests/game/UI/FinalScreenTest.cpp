/*
 * Plays the screen shown after a match: its results table, prize, rewarded video offer, ways back
 * to the menu and coin counter. Tests open it through Show, which hands it the player's place and
 * the racers' results, then press buttons, raise race or advertisement events and step the scene.
 * The outcome is read back from the scene's texts, colours and scales, the player's balance, the
 * recorded calls and the played clips. The advertisement network is loaded before the interface is
 * built, and the tests themselves report how a video ended.
 */
#include "UiTestScene.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Support/TestAdNetwork.h"
#include "game/UI/Common/RacerPlateView.h"
#include "game/UI/FinalScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/RacersTable.h"
#include "game/UI/TotalCoins.h"
#include "support/CaseName.h"

#include <string>
#include <vector>

namespace Tarvik::UI::Testing
{
namespace
{

using AdsSystems::AdsStatus;
using AdsSystems::Advertisement;
using Model::RacerInfo;

// Listed from last place to first, the reverse of the order in which the table shows them. Second
// and third place both have 30 coins, so the order of their rows has to come from the place.
const std::vector<RacerInfo> RESULTS = {
    {"Vortex", 4, 15}, {"Dash-", 3, 30}, {"Player", 2, 30}, {"Nyx42", 1, 45}};

// Builds the whole interface once per test, with a known balance of 300 coins. Show can be called
// repeatedly within a test, and the same screen and table are then filled again.
class FinalScreenTest : public UiTestScene
{
protected:
    FinalScreenTest()
    {
        ads.InitializeAndLoad();
        LoadTemplates();
        controller = &BuildInterface();
        meta.player.SetSoftMoney(300);
    }

    // The two arguments are not checked against each other. With the default racers the player
    // stands second, so a test that looks at the player's row passes 2 or supplies its own list;
    // other places suit tests of titles, decorations and buttons.
    FinalScreen& Show(std::int32_t place, const std::vector<RacerInfo>& racers = RESULTS)
    {
        FinalScreen& screen = controller->ShowScreen<FinalScreen>();
        screen.Setup(meta, game, config->AdsConfig(), config->UIConfig(), place, racers);
        return screen;
    }
    // Takes a path below the final screen. The result is also false when the object itself is
    // active but one of its parents is hidden.
    bool Shown(const std::string& path) const
    {
        return Object("Screens/FinalScreen/" + path).ActiveInHierarchy();
    }
    // Joins the visible texts of each plate into one string, such as "#2 Player +30", in the
    // table's own order. Spare rows are not among the plates, so they do not appear here.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const Common::RacerPlateView* plate : Table().Plates())
        {
            const auto& row = plate->GetTransform();
            rows.push_back(
                row.Find("Place")->GetSceneObject().GetComponent<Engine::UI::Text>()->Content() + " " +
                row.Find("Nick")->GetSceneObject().GetComponent<Engine::UI::Text>()->Content() + " " +
                row.Find("Coins")->GetSceneObject().GetComponent<Engine::UI::Text>()->Content());
        }
        return rows;
    }
    RacersTable& Table() const
    {
        return *Object("Screens/FinalScreen/RacersTable").GetComponent<RacersTable>();
    }
    TotalCoins& Coins() const { return *Object("Screens/FinalScreen/TotalCoins").GetComponent<TotalCoins>(); }

    /// The local network with a video loaded; the test reports the video's outcome itself.
    Tarvik::Testing::TestAdNetwork ads{scene};
    Common::ScreenController* controller = nullptr;
};

TEST_F(FinalScreenTest, TheTableShowsPlaceOneFirstAndHighlightsThePlayer)
{
    Show(2);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"#1 Nyx42 +45", "#2 Player +30", "#3 Dash- +30", "#4 Vortex +15"}));
    const auto plates = Table().Plates();
    EXPECT_EQ(Table().PlayerPlate(), plates[1]);
    const Engine::Color highlighted = plates[1]->GetSceneObject().GetComponent<Engine::UI::Image>()->Color();
    EXPECT_EQ(highlighted, Engine::Color(1, 0.8f, 0.2f, 1));
    EXPECT_NE(plates[0]->GetSceneObject().GetComponent<Engine::UI::Image>()->Color(), highlighted);

    float largest = 1;
    // Watches every frame, because a bounce that has already ended would leave a scale of 1
    // behind. The first row serves as the control: a bot's row must stay still throughout.
    for (float t = 0; t < 1.9f; t += FRAME)
    {
        Step();
        largest = std::max(largest, plates[1]->GetTransform().LocalScale().x);
        EXPECT_FLOAT_EQ(plates[0]->GetTransform().LocalScale().x, 1);
    }
    EXPECT_GT(largest, 1.05f) << "the player's row bounces after its period";

    std::vector<RacerInfo> more = RESULTS;
    // Inserted at the front to keep the list running from last place to first. The event carries
    // the full list, not just the newcomer.
    more.insert(more.begin(), RacerInfo{"Late", 5, 10});
    game.Events().UpdateRaceResults.Raise(more);
    Step();
    EXPECT_EQ(Rows().size(), 5u) << "each further result rebuilds the table";
    EXPECT_EQ(Rows().back(), "#5 Late +10");
}

TEST_F(FinalScreenTest, ResultsShownAgainFillTheSameRowsAndAFormerPlayersRowLooksLikeABotsOne)
{
    // Each case is shown on top of the default four rows, where the player holds row 1. The longer
    // table moves the player to row 2 and the shorter one to row 0, so row 1 passes to a bot both
    // times.
    struct Case
    {
        const char* name;
        std::vector<RacerInfo> racers;
        std::int32_t playerPlace;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"a longer table",
         {{"Late", 5, 10}, {"Vortex", 4, 15}, {"Player", 3, 30}, {"Dash-", 2, 30}, {"Nyx42", 1, 45}},
         3,
         {"#1 Nyx42 +45", "#2 Dash- +30", "#3 Player +30", "#4 Vortex +15", "#5 Late +10"}},
        {"a shorter table",
         {{"Dash-", 3, 30}, {"Nyx42", 2, 45}, {"Player", 1, 60}},
         1,
         {"#1 Player +60", "#2 Nyx42 +45", "#3 Dash- +30"}},
    };
    for (const Case& c : cases)
    {
        Show(2);
        const auto before = Table().Plates();
        // Row 0 belongs to Nyx42 in the default results, which makes its colours the reference for
        // a bot's row.
        const Engine::Color botRow = before[0]->GetSceneObject().GetComponent<Engine::UI::Image>()->Color();
        const Engine::Color botNick = before[0]
                                          ->GetTransform()
                                          .Find("Nick")
                                          ->GetSceneObject()
                                          .GetComponent<Engine::UI::Text>()
                                          ->Color();
        // Mid-bounce, so that a row taken from the player has a scale to give back.
        while (before[1]->GetTransform().LocalScale().x <= 1.01f)
        {
            Step();
        }

        Show(c.playerPlace, c.racers);
        EXPECT_EQ(Rows(), c.rows) << c.name;
        const auto after = Table().Plates();
        ASSERT_EQ(after.size(), c.rows.size()) << c.name;
        // Compares just the rows both tables have: four when the table grows to five, three when
        // it shrinks to three.
        for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        {
            EXPECT_EQ(after[i], before[i]) << c.name << ": row " << i << " is the same row, filled again";
        }
        for (const Common::RacerPlateView* plate : after)
        {
            const bool player = plate == Table().PlayerPlate();
            EXPECT_EQ(plate->IsPlayer(), player) << c.name;
            const Engine::Color row = plate->GetSceneObject().GetComponent<Engine::UI::Image>()->Color();
            const Engine::Color nick = plate->GetTransform()
                                           .Find("Nick")
                                           ->GetSceneObject()
                                           .GetComponent<Engine::UI::Text>()
                                           ->Color();
            // Tests both directions at once: a bot's row must match the reference colour and the
            // player's row must differ from it.
            EXPECT_EQ(row == botRow, !player) << c.name;
            EXPECT_EQ(nick == botNick, !player) << c.name;
            if (!player)
            {
                EXPECT_FLOAT_EQ(plate->GetTransform().LocalScale().x, 1) << c.name;
            }
        }
        ASSERT_NE(Table().PlayerPlate(), nullptr) << c.name;
        // Places count from one and plates from zero, so third place is plate 2.
        EXPECT_EQ(Table().PlayerPlate(), after[static_cast<std::size_t>(c.playerPlace - 1)]) << c.name;
    }
}

TEST_F(FinalScreenTest, TheRowsOfAFullArenaAreBuiltWithTheScreenAndNoneWhenShown)
{
    const Engine::Transform& rows = *Object("Screens/FinalScreen/RacersTable").GetTransform().Find("Rows");
    // Counted before the screen is first shown. An equal count afterwards means that filling the
    // table created no further rows.
    const int built = rows.ChildCount();
    EXPECT_GE(built, 21) << "the standard arena's twenty bots and the player";
    EXPECT_TRUE(Table().Plates().empty()) << "the spare rows wait hidden";
    std::vector<RacerInfo> full;
    // Counts down so that the list runs from last place to first, and starts at the number of
    // built rows so that no spare row is left over.
    for (std::int32_t place = built; place >= 1; --place)
    {
        full.push_back({"Racer" + std::to_string(place), place, 15});
    }
    Show(3, full);
    EXPECT_EQ(rows.ChildCount(), built);
    EXPECT_EQ(Table().Plates().size(), static_cast<std::size_t>(built));
    EXPECT_EQ(Rows().front(), "#1 Racer1 +15");
}

TEST_F(FinalScreenTest, SkipAppearsAfterTheDelayAndLeavesToTheMenu)
{
    Show(3);
    EXPECT_TRUE(Shown("AdOffer"));
    EXPECT_FALSE(Shown("ContinueButtonGO"));
    // The two runs bracket the delay: SKIP is still hidden after 2.9 seconds and visible after
    // 3.1.
    Run(2.9f);
    EXPECT_FALSE(Shown("SkipAd"));
    Run(0.2f);
    ASSERT_TRUE(Shown("SkipAd"));

    Press(Object("Screens/FinalScreen/SkipAd/SkipButton"));
    // Leaving early also finishes the match for the bots still driving, besides going to the menu.
    EXPECT_EQ(game.calls, std::vector<std::string>{"FinishGameForBots"});
    EXPECT_EQ(meta.calls, std::vector<std::string>{"GoToMenu"});
    EXPECT_TRUE(PlayedClip("click"));
}

TEST_F(FinalScreenTest, TakingTheOfferShowsContinueAndSkipNeverAppears)
{
    Show(2);
    Press(Object("Screens/FinalScreen/AdOffer/ShowAdButton"));
    EXPECT_EQ(ads.network.Counters().shown, 1);
    EXPECT_EQ(Advertisement::LastRewardedAdsPlacement(), AdsSystems::AdsPlacement::AfterMatchRewardedVideo);
    EXPECT_FALSE(Shown("AdOffer"));
    EXPECT_TRUE(Shown("ContinueButtonGO"));
    // Runs past the moment at which SKIP would have appeared, so a timer that survived the press
    // would be noticed here.
    Run(3.5f);
    EXPECT_FALSE(Shown("SkipAd"));

    Press(Object("Screens/FinalScreen/ContinueButtonGO/ContinueButton"));
    EXPECT_EQ(meta.calls, std::vector<std::string>{"GoToMenu"});
}

TEST_F(FinalScreenTest, OnlyAWatchedVideoPaysAndOnlyOnce)
{
    // Holds the expected balance, the player's row and a number that serves both as the count of
    // watched videos and as the count of coin sounds. A watched video adds 90: the balance goes
    // from 300 to 390 and the row from +30 to +120.
    struct Case
    {
        AdsStatus outcome;
        std::int32_t coins;
        const char* row;
        std::size_t watched;
    };
    for (const Case c : {Case{AdsStatus::Watched, 390, "+120", 1}, Case{AdsStatus::Canceled, 300, "+30", 0},
                         Case{AdsStatus::FailedToStart, 300, "+30", 0}})
    {
        // Balance and video counter are put back for every outcome, since the player outlives the
        // loop's passes.
        meta.player.SetSoftMoney(300);
        meta.player.BattleRewardedVideosWatched = 0;
        // Clips pile up over the passes, so the sound is judged by the difference from this
        // starting count.
        const std::size_t collected = ClipCount("collect_coins");
        Show(2);
        Press(Object("Screens/FinalScreen/AdOffer/ShowAdButton"));
        Advertisement::OnRewardedVideo.Raise(AdsStatus::Started);
        Advertisement::OnRewardedVideo.Raise(c.outcome);
        Advertisement::OnRewardedVideo.Raise(AdsStatus::Watched); // another screen's video
        const auto name = std::to_string(static_cast<int>(c.outcome));
        EXPECT_EQ(meta.player.SoftMoney(), c.coins) << name;
        EXPECT_EQ(meta.player.BattleRewardedVideosWatched, static_cast<std::int32_t>(c.watched)) << name;
        // Index 1 is the player's row, because the default results place the player second.
        EXPECT_EQ(Rows()[1], std::string("#2 Player ") + c.row) << name;
        EXPECT_TRUE(Shown("ContinueButtonGO")) << name;
        EXPECT_EQ(ClipCount("collect_coins") - collected, c.watched) << name;
    }
    EXPECT_TRUE(store->HasKey(Tarvik::Common::Prefs::PLAYER_DATA_KEY)) << "the paid balance was saved";
}

TEST_F(FinalScreenTest, TheVideoBonusAddsToTheCoinsPickedUpAndOutlivesLaterResults)
{
    // Second place's prize is 30; the player also picked up 12 coins on the field.
    const std::vector<RacerInfo> results = {{"Dash-", 3, 30}, {"Player", 2, 42}};
    Show(2, results);
    Press(Object("Screens/FinalScreen/AdOffer/ShowAdButton"));
    Advertisement::OnRewardedVideo.Raise(AdsStatus::Watched);
    // First place has not finished yet, so the player's row comes first in the table. The video's
    // 90 is added to the 42 already earned, not to the bare prize of 30.
    EXPECT_EQ(Rows()[0], "#2 Player +132");

    std::vector<RacerInfo> more = results;
    more.push_back(RacerInfo{"Nyx42", 1, 45});
    // The raised list still says 42 for the player. The row has to keep showing 132, so the bonus
    // must be applied again whenever results arrive.
    game.Events().UpdateRaceResults.Raise(more);
    Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#1 Nyx42 +45", "#2 Player +132", "#3 Dash- +30"}));
}

TEST_F(FinalScreenTest, AStatusOutsideTheEnumerationIsRefused)
{
    Show(1);
    Press(Object("Screens/FinalScreen/AdOffer/ShowAdButton"));
    // The exception travels out through Raise to whoever reported the status.
    EXPECT_THROW(Advertisement::OnRewardedVideo.Raise(static_cast<AdsStatus>(7)), std::out_of_range);
}

TEST_F(FinalScreenTest, TheCongratulationFollowsThePlaceClampedByThePrizes)
{
    struct Case
    {
        std::int32_t place;
        const char* text;
        const char* sound;
    };
    // Title and sound follow different rules. Place 0 is clamped to the first title yet gets the
    // losing sound, because the winning sound belongs to place 1 exactly; place 6 shows the title
    // of the last prize.
    for (const Case c : {Case{1, "Champion!", "win_screen"}, Case{6, "Keep\u00a0racing!", "loose_screen"},
                         Case{0, "Champion!", "loose_screen"}, Case{2, "Second\u00a0place!", "loose_screen"}})
    {
        Show(c.place);
        EXPECT_EQ(TextAt("Screens/FinalScreen/CongratsText"), c.text) << "place " << c.place;
        // The newest clip is the one that counts, as those of earlier places are still in the
        // list.
        EXPECT_EQ(PlayedClips().back(), c.sound) << "place " << c.place;
    }
}

TEST_F(FinalScreenTest, EveryShippedTitleStaysOnOneLineAndShrinksToFit)
{
    // The titles keep their words together with no-break spaces, so the line breaks the flow puts in
    // place of spaces never split them; the label shrinks a long one to its width.
    const auto& titles = config->UIConfig().CongratsForPlace();
    // Every place with a prize needs a title of its own. The loop below relies on this to cover
    // them.
    ASSERT_GE(titles.size(), static_cast<std::size_t>(config->AdsConfig().MoneyPrizesCount()));
    for (std::int32_t place = 1; place <= config->AdsConfig().MoneyPrizesCount(); ++place)
    {
        Show(place);
        const std::string title = TextAt("Screens/FinalScreen/CongratsText");
        EXPECT_EQ(title.find('\n'), std::string::npos) << "place " << place << ": " << title;
    }
    const auto* label = Object("Screens/FinalScreen/CongratsText").GetComponent<Engine::UI::Text>();
    EXPECT_TRUE(label->ShrinkToFit());
    EXPECT_FALSE(label->Wrap());
}

TEST_F(FinalScreenTest, AWinShowsTheTrophyAndAnyOtherPlaceDoesNot)
{
    struct Case
    {
        const char* name;
        std::int32_t place;
        bool trophy;
    };
    // Place 9 lies beyond the prizes and must look like any other loss.
    for (const Case c : {Case{"win", 1, true}, Case{"second", 2, false}, Case{"last", 9, false}})
    {
        Show(c.place);
        EXPECT_EQ(Shown("WinDecoration/Trophy"), c.trophy) << c.name;
        EXPECT_EQ(Shown("LossDecoration"), !c.trophy) << c.name;
    }
}

/// WCAG's contrast ratio of two opaque colours (1 .. 21).
double Contrast(const Engine::Color& a, const Engine::Color& b)
{
    // Undoes the sRGB curve of one channel, with a straight line for dark values and a power above
    // them, because luminance is a weighted sum of linear light.
    const auto channel = [](float c)
    { return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](const Engine::Color& c)
    { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); };
    const double la = luminance(a), lb = luminance(b);
    // The brighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(FinalScreenTest, EveryRowIsReadableOnItsOwnBackground)
{
    Show(2);
    const auto plates = Table().Plates();
    ASSERT_EQ(plates.size(), 4u);
    for (const Common::RacerPlateView* plate : plates)
    {
        const Engine::Color row = plate->GetSceneObject().GetComponent<Engine::UI::Image>()->Color();
        // An opaque row shows its own colour whatever lies behind the table.
        EXPECT_EQ(row.a, 1.0f);
        for (const char* part : {"Place", "Nick", "Coins"})
        {
            const Engine::Color text =
                plate->GetTransform().Find(part)->GetSceneObject().GetComponent<Engine::UI::Text>()->Color();
            const bool player = plate == Table().PlayerPlate();
            // 4.5 is the ratio WCAG asks for text of normal size at level AA.
            EXPECT_GE(Contrast(text, row), 4.5)
                << part << (player ? " of the player's row" : " of a bot's row");
        }
    }
}

TEST_F(FinalScreenTest, TheBalanceCountsUpOverTheRecountTime)
{
    Show(2);
    TotalCoins& coins = Coins();
    // Sets the starting number directly, so the count from 100 to 150 does not depend on the
    // balance. Half a second in, it should stand near 125; the tolerance of 2 allows for frame
    // rounding.
    coins.SetCoinsAmount(100);
    coins.Recount(150);
    Run(0.5f);
    EXPECT_NEAR(coins.ShownAmount(), 125, 2);
    Run(0.52f);
    EXPECT_EQ(coins.ShownAmount(), 150);
    Step(0.3f);
    EXPECT_EQ(coins.ShownAmount(), 150) << "an overshooting frame still ends on the total";

    // No Recount is called here: the widget picks up the lower balance by itself within one step.
    meta.player.SetSoftMoney(120);
    Step();
    EXPECT_EQ(coins.ShownAmount(), 120) << "a decrease jumps at once";

    // Showing the menu hides the final screen and the counter with it. The recount to 900
    // therefore must not move the number, even after more than its full duration.
    controller->ShowScreen<MenuScreen>();
    coins.Recount(900);
    Run(1.2f);
    EXPECT_EQ(coins.ShownAmount(), 120) << "a hidden widget keeps its number";
}

enum class BackKey
{
    Escape,
    GamepadEast,
};

// One way of leaving the screen: which input is used, and which of the two exit buttons is showing
// at that time.
struct BackCase
{
    std::string name;
    BackKey key;
    bool offerTaken; ///< the player watched the video: CONTINUE shows instead of SKIP
};

// Runs the same test for every combination of input and exit button, on top of the final screen
// fixture.
class FinalScreenBack : public FinalScreenTest, public ::testing::WithParamInterface<BackCase>
{
protected:
    /// One frame with the key or button down, one with it up.
    void Tap()
    {
        // Press and release get a frame each, so a second Tap in the same test counts as a new
        // press and not as a key still held.
        const bool escape = GetParam().key == BackKey::Escape;
        input.BeginFrame();
        escape ? scripted.KeyDown(Engine::Key::Escape) : scripted.ButtonDown(Engine::GamepadButton::B);
        scene.Frame(FRAME);
        input.BeginFrame();
        escape ? scripted.KeyUp(Engine::Key::Escape) : scripted.ButtonUp(Engine::GamepadButton::B);
        scene.Frame(FRAME);
    }
};

TEST_P(FinalScreenBack, LeavesToTheMenuOnceTheWayBackShows)
{
    Show(3);
    if (GetParam().offerTaken)
    {
        Press(Object("Screens/FinalScreen/AdOffer/ShowAdButton"));
        ASSERT_TRUE(Shown("ContinueButtonGO"));
    }
    else
    {
        // An early tap must have no effect at all; the recorded calls stay empty, so the later
        // check sees the second tap alone.
        Tap();
        EXPECT_TRUE(meta.calls.empty()) << "before SKIP shows, the offer cannot be run away from";
        Run(3.5f);
        ASSERT_TRUE(Shown("SkipAd"));
    }
    Tap();
    // Going back gives the same menu call whether SKIP or CONTINUE is showing.
    EXPECT_EQ(meta.calls, std::vector<std::string>{"GoToMenu"});
    EXPECT_TRUE(PlayedClip("click")) << "as a tap on the button would";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FinalScreenBack,
    ::testing::Values(BackCase{"Escape after SKIP shows", BackKey::Escape, false},
                      BackCase{"gamepad east after SKIP shows", BackKey::GamepadEast, false},
                      BackCase{"Escape after the video", BackKey::Escape, true},
                      BackCase{"gamepad east after the video", BackKey::GamepadEast, true}),
    TestSupport::CaseName{});

} // namespace
} // namespace Tarvik::UI::Testing
