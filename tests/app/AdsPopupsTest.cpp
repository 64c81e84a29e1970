// The popups around the ads in the whole headless game, pressed by pointer events: the booster offers of
// the menu and before a match, the consent popup before the first ad request, and the rating panel over
// several sessions, with what each stores in the profile and reports.
#include "AdsGame.h"

#include "engine/ui/Button.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Model/TimeStamp.h"
#include "game/UI/GDPRPopup.h"
#include "game/UI/RateUsPanel.h"
#include "support/CaseName.h"

namespace App::Testing
{
namespace
{

constexpr const char* GLOVES_BUTTON =
    "UIRoot/Screens/MenuScreen/BoostersParent/Button_BoosterReward_PickUp_GlovesUnlimited";
constexpr const char* ROCKETS_BUTTON =
    "UIRoot/Screens/MenuScreen/BoostersParent/Button_BoosterReward_PickUp_RocketsUnlimited";

// One menu visit: the profile it starts from and what the offer must then look like. glovesCount
// decides the price, since only a player who never received gloves gets them free.
struct MenuOfferCase
{
    std::string name;
    std::int32_t matches;     ///< matches played before this menu
    std::int32_t glovesCount; ///< gloves received from rewards before
    bool rocketsButton;       ///< the rockets button is offered too
    bool video;               ///< the gloves cost a video
};

class MenuBoosterOffer : public AdsGame, public ::testing::WithParamInterface<MenuOfferCase>
{
};

// Follows one offer from the menu button to the stored profile. Both cases must end with exactly
// one more pair of gloves and one receive event; they differ in whether a video has to be watched
// in between.
TEST_P(MenuBoosterOffer, GivesTheGlovesOnceFreeTheFirstTimeThenForAWatchedVideo)
{
    const MenuOfferCase& c = GetParam();
    Launch({{"MatchesCount", c.matches}, {"GlovesCount", c.glovesCount}, {"CarEventIsStarted", true}});
    ASSERT_TRUE(Object(GLOVES_BUTTON).ActiveSelf()) << "the gloves are offered from the third match on";
    EXPECT_EQ(Object(ROCKETS_BUTTON).ActiveSelf(), c.rocketsButton);

    Press(Object(GLOVES_BUTTON));
    Run(0.5f);
    auto* offer = OpenPopup<Tarvik::UI::BoosterRewardedPopup>();
    ASSERT_NE(offer, nullptr) << "the button opens the offer";
    // The video sign must agree with what the tap does further down, so the player sees the price
    // before paying it.
    EXPECT_EQ(InPopup(*offer, "Dialog/GetButton/VideoSign").ActiveSelf(), c.video);
    EXPECT_EQ(InPopup(*offer, "Dialog/Header").GetComponent<Engine::UI::Text>()->Content(), "Boxing gloves!");
    Press(InPopup(*offer, "Dialog/GetButton"));
    Run(0.3f);
    if (c.video)
    {
        ASSERT_NE(Showing(), nullptr) << "the tap starts a rewarded video";
        // Checked while the ad is still on screen: a reward given at the tap would also pass the
        // final count, so only this line catches it.
        EXPECT_EQ(Player().GlovesCount, c.glovesCount) << "nothing before the video ends";
        // Steps the game until the video has paid and only then presses close, so this covers the
        // watched path and not an early exit.
        WatchAndClose();
    }
    Run(0.5f);
    EXPECT_EQ(OpenPopup<Tarvik::UI::BoosterRewardedPopup>(), nullptr) << "the offer closed";
    EXPECT_EQ(Player().GlovesCount, c.glovesCount + 1) << "given exactly once";
    // Read from the settings store as well as from the running player, so a grant that was never
    // saved fails here.
    EXPECT_EQ(StoredProfile()["GlovesCount"], c.glovesCount + 1);
    EXPECT_TRUE(app->GetMeta()->Game().CarsManager().PlayerCar()->BoostersHandler().HasGloves());
    EXPECT_FALSE(Object(GLOVES_BUTTON).ActiveSelf()) << "a car holding gloves is offered none";
    const auto received = RecordedEvents("gloves_booster_receive");
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].at("game_place"), "Menu");
    // The events are checked in both cases: a paid offer reports one watched video, a free one
    // must report none.
    const auto watched = RecordedEvents("video_ads_watch");
    if (c.video)
    {
        ASSERT_EQ(watched.size(), 1U);
        EXPECT_EQ(watched[0].at("placement"), "get_gloves_booster");
        EXPECT_EQ(watched[0].at("result"), "watch");
        EXPECT_EQ(watched[0].at("connection"), "true");
    }
    else
    {
        EXPECT_TRUE(watched.empty()) << "a free booster shows no video";
    }
}

// The first case goes from 0 gloves to 1 without a video, the second from 1 to 2 after one. With 2
// matches played the coming match is the third, the earliest that offers gloves, and the rockets
// button is still hidden.
INSTANTIATE_TEST_SUITE_P(Ads, MenuBoosterOffer,
                         ::testing::Values(MenuOfferCase{"first_gloves_are_free", 2, 0, false, false},
                                           MenuOfferCase{"gloves_once_received_cost_a_video", 6, 1, true,
                                                         true}),
                         TestSupport::CaseName{});

struct PreMatchCase
{
    std::string name;
    bool take; ///< the player takes the offer (else closes it)
};

class PreMatchOffer : public AdsGame, public ::testing::WithParamInterface<PreMatchCase>
{
};

// Pressing play with 2 matches behind the player opens the offer in place of the match. Taking it
// and closing it must both lead into the match, and only taking it gives gloves.
TEST_P(PreMatchOffer, IsFreeAndTheMatchStartsHoweverItCloses)
{
    Launch({{"MatchesCount", 2}, {"CarEventIsStarted", true}});
    Press(Object("UIRoot/Screens/MenuScreen/PlayButton"));
    Run(0.5f);
    auto* offer = OpenPopup<Tarvik::UI::BoosterRewardedPopup>();
    ASSERT_NE(offer, nullptr) << "the third match starts with the gloves offer";
    // Paired with the same check after the answer: false here and true there shows that closing
    // the popup is what starts the match.
    EXPECT_FALSE(app->GetMeta()->Game().IsPlaying()) << "the match waits for the answer";
    EXPECT_FALSE(InPopup(*offer, "Dialog/GetButton/VideoSign").ActiveSelf()) << "the offer is free";
    const auto opened = RecordedEvents("booster_popup_open");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].at("booster"), "Gloves");

    Press(InPopup(*offer, GetParam().take ? "Dialog/GetButton" : "Dialog/CloseButton"));
    Run(1.0f);
    EXPECT_TRUE(app->GetMeta()->Game().IsPlaying()) << "the match started";
    // The count is already 3 while the match still runs, so it goes up before the match ends.
    EXPECT_EQ(Player().MatchesCount, 3);
    // The launch sets no GlovesCount, so the expected 1 or 0 builds on a default profile that
    // starts at 0.
    EXPECT_EQ(Player().GlovesCount, GetParam().take ? 1 : 0);
    EXPECT_EQ(app->GetMeta()->Game().CarsManager().PlayerCar()->BoostersHandler().HasGloves(),
              GetParam().take);
    EXPECT_EQ(Showing(), nullptr) << "no video for a free offer";
}

INSTANTIATE_TEST_SUITE_P(Ads, PreMatchOffer,
                         ::testing::Values(PreMatchCase{"taken", true}, PreMatchCase{"closed", false}),
                         TestSupport::CaseName{});

class ConsentTest : public AdsGame
{
};

// Launched without stored consent, so the popup has to come up by itself. The test opens both
// links, accepts, and restarts on the same data folder to show that the answer was kept.
TEST_F(ConsentTest, IsAskedBeforeTheFirstAdRequestOnceAndNeverAgainAfterAccepting)
{
    Launch({{"CarEventIsStarted", true}}, false);
    auto* consent = OpenPopup<Tarvik::UI::GDPRPopup>();
    ASSERT_NE(consent, nullptr) << "a new player is asked for consent";
    // Later siblings are drawn over earlier ones, so the last index under the parent means nothing
    // there covers the popup.
    EXPECT_EQ(consent->GetTransform().GetSiblingIndex(), consent->GetTransform().Parent()->ChildCount() - 1)
        << "drawn above everything";
    EXPECT_FALSE(Overlay().Network().HasUserConsent());

    Press(InPopup(*consent, "Dialog/PrivacyButton"));
    Press(InPopup(*consent, "Dialog/TermsButton"));
    EXPECT_EQ(OpenedLinks(), (std::vector<std::string>{"https://sinkhole-derby.example/privacy",
                                                       "https://sinkhole-derby.example/terms"}));
    ASSERT_NE(OpenPopup<Tarvik::UI::GDPRPopup>(), nullptr) << "the links keep the popup open";
    Press(InPopup(*consent, "Dialog/AcceptButton"));
    Run(0.5f);
    EXPECT_EQ(OpenPopup<Tarvik::UI::GDPRPopup>(), nullptr);
    EXPECT_TRUE(Overlay().Network().HasUserConsent());
    std::vector<std::string> steps;
    for (const auto& step : RecordedEvents("gdpr_funnel"))
    {
        steps.push_back(step.at("gdpr_funnel_step"));
    }
    // Both links report the same policy step, hence its two entries, and the closing step records
    // that a link was opened before accepting.
    EXPECT_EQ(steps, (std::vector<std::string>{"GDPRPopupShow", "GDPRPopupPolicyClick",
                                               "GDPRPopupPolicyClick", "GDPRPopupCloseAfterPolicy"}));

    // Relaunch keeps the data folder, so the consent found afterwards can only come from storage;
    // Launch would begin with a new folder and ask again.
    Relaunch();
    EXPECT_EQ(OpenPopup<Tarvik::UI::GDPRPopup>(), nullptr) << "never asked again";
    EXPECT_TRUE(Overlay().Network().HasUserConsent());
}

// The counterpart of accepting: the close button leaves the consent unset, so the restart on the
// same folder must bring the popup back.
TEST_F(ConsentTest, ClosedWithoutAnAnswerIsAskedAgainNextStart)
{
    Launch({{"CarEventIsStarted", true}}, false);
    auto* consent = OpenPopup<Tarvik::UI::GDPRPopup>();
    ASSERT_NE(consent, nullptr);
    Press(InPopup(*consent, "Dialog/CloseButton"));
    Run(0.5f);
    EXPECT_FALSE(Overlay().Network().HasUserConsent()) << "closing records nothing";
    Relaunch();
    EXPECT_NE(OpenPopup<Tarvik::UI::GDPRPopup>(), nullptr);
}

class RateUsSessions : public AdsGame
{
protected:
    // Looks the panel up anew at each call, because a restart destroys the old one. It gives null
    // when no panel is open, so check it before dereferencing.
    Tarvik::UI::RateUsPanel* Panel() const { return OpenPopup<Tarvik::UI::RateUsPanel>(); }
};

// Four sessions on one data folder, each relying on what the one before stored. The match count
// runs 3 to 4, then 6, 8 and 10, while the decline and its time, and later the completed rating,
// decide whether the panel may appear.
TEST_F(RateUsSessions, ComeBackADayAfterADeclineAndTwoMatchesAndEndWithTheTopRating)
{
    // Session 1: the fourth match was just played; the menu asks, the player declines.
    Launch({{"MatchesCount", 3}, {"CarEventIsStarted", true}});
    EXPECT_EQ(Panel(), nullptr) << "not before four matches";
    PlayOneMatch();
    ASSERT_NE(Panel(), nullptr) << "asked on the menu after the fourth match";
    Press(InPopup(*Panel(), "Dialog/CloseButton"));
    Run(0.5f);
    EXPECT_EQ(StoredProfile()["DeclineRateUsCounter"], 1);

    // Session 2, the same day: two matches are not enough while the decline is fresh.
    Relaunch();
    EXPECT_EQ(Panel(), nullptr);
    // Two matches are as many as bring the panel back in session 3, so here only the fresh decline
    // can be holding it off.
    PlayOneMatch();
    PlayOneMatch();
    EXPECT_EQ(Panel(), nullptr) << "not within a day of the decline";

    // Session 3, the decline now 30 hours old: asked again after two matches of this session.
    nlohmann::json stored = StoredProfile();
    // Moves the decline back by 30 * 3600 = 108000 seconds, past the 86400 of a day, without
    // waiting. The rest of the profile is kept as it was stored.
    stored["LastDeclineRateUsTime"] =
        Tarvik::Model::TimeStamp::ToText(Tarvik::Model::TimeStamp::Now() - 30 * 3600);
    // The game is closed before the profile is written, so the running session cannot save its own
    // copy over the changed one.
    app.reset();
    Engine::SettingsStore::Open(*profile / Engine::SettingsStore::DEFAULT_FILE_NAME)
        ->SetString(Tarvik::Common::Prefs::PLAYER_DATA_KEY, stored.dump());
    Relaunch();
    EXPECT_EQ(Panel(), nullptr) << "no match of this session yet";
    PlayOneMatch();
    EXPECT_EQ(Panel(), nullptr) << "one match of this session";
    PlayOneMatch();
    ASSERT_NE(Panel(), nullptr) << "a day later and two matches in";

    // The rate button first only hints; three stars, then five: the store page opens.
    Press(InPopup(*Panel(), "Dialog/RateButton"));
    // With no star picked the press must only show the hint; the profile still counts the rating
    // as open.
    EXPECT_TRUE(InPopup(*Panel(), "Dialog/SelectStarsHint").ActiveSelf());
    EXPECT_FALSE(StoredProfile()["IsRateUsCompleted"].get<bool>());
    // The second pick replaces the first, so the rating sent is 5 and not 3.
    Press(InPopup(*Panel(), "Dialog/Stars/Star3"));
    Press(InPopup(*Panel(), "Dialog/Stars/Star5"));
    Press(InPopup(*Panel(), "Dialog/RateButton"));
    Run(0.5f);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(StoredProfile()["IsRateUsCompleted"].get<bool>());
    EXPECT_EQ(OpenedLinks(), std::vector<std::string>{"https://sinkhole-derby.example/store"});
    // The count spans the restarts: the decline comes from session 1 and the rating from this one,
    // while the press that only hinted adds nothing.
    EXPECT_EQ(RecordedEvents("rate_us").size(), 2U) << "the decline and the rating";

    // Session 4: never again.
    Relaunch();
    // The same two matches that brought the panel in session 3, with the decline still over a day
    // old, so only the completed rating keeps it away.
    PlayOneMatch();
    PlayOneMatch();
    EXPECT_EQ(Panel(), nullptr) << "a rated game is never asked again";
}

} // namespace
} // namespace App::Testing
