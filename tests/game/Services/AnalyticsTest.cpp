// The analytics facade over the real event analytics SDK (a SQLite file in the test's folder): every
// event of the catalogue with its name and typed parameters in order, the profile attributes, error
// reports, and the events the game raises where the real action happens.

#include "game/AnalyticsSystems/Analytics.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/AnalyticsSystems/EnumNames.h"
#include "game/Core/Flow/FlowFixture.h"
#include "game/Model/Player.h"
#include "game/Support/TestServices.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Tarvik::AnalyticsSystems
{
namespace
{

using AdsSystems::AdsPlacement;
using AdsSystems::AdsStatus;
using AdsSystems::AdsType;
using Sdk::Analytics::Value;
using Sdk::Analytics::Values;

// One row of the event catalogue: the call to make, and the name and fields that it must produce.
// The name also labels the generated test case through CaseName.
struct EventCase
{
    const char* name;
    std::function<void()> report;
    // Compared as a sequence, so the order of the pairs matters as much as their values and types.
    Values expected;
};

// Each row gets a fresh fixture and with it its own services, so the record count of one case
// cannot include events of another.
class AnalyticsCatalogueTest : public ::testing::TestWithParam<EventCase>
{
protected:
    Testing::TestServices services;
};

TEST_P(AnalyticsCatalogueTest, SendsTheEventWithItsTypedParametersInOrder)
{
    // Recording is switched on before the report, and the report is the one analytics call in the
    // test, which is why exactly one record is expected.
    services.RecordAnalytics();
    GetParam().report();
    const auto records = services.AnalyticsRecords();
    // Asserted and not merely expected, because the lines below index the first record and would
    // read past the end of an empty list.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Kind, Sdk::Analytics::RecordKind::Event);
    EXPECT_EQ(records[0].Name, GetParam().name);
    EXPECT_EQ(records[0].Fields, GetParam().expected);
    // The parameter dictionary is a member reused between reports. An entry left behind would show
    // up in the fields of the next event.
    EXPECT_TRUE(services.Analytics().parameters.empty()) << "the dictionary is emptied after each report";
}

// Fixes the number as a 64-bit integer inside Value. Two variants are equal only when they hold
// the same alternative, so a number sent as a double would not match an expected I(4), even with
// the value 4.
Value I(std::int64_t v)
{
    return v;
}
// Builds a std::string first, so that the text lands in the string alternative. A bare character
// pointer can also convert to bool, which is a type the fields use as well.
Value T(const char* v)
{
    return std::string(v);
}

// Adding an event means adding a row here. Types are part of the expectation: the unlock events
// take the price as the number 250 but send it as the text "250", while places, times and levels
// stay integers. Enumeration parameters travel as text, and flags such as used_gloves stay
// booleans.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, AnalyticsCatalogueTest,
    ::testing::Values(
        EventCase{"level_start",
                  [] { Analytics::ReportLevelStart(2, 9, 4); },
                  {{"matches_count_session", I(2)}, {"matches_count_total", I(9)}, {"level", I(4)}}},
        EventCase{"level_finish",
                  [] { Analytics::ReportLevelFinish(2, 9, 3, 83, 4, true); },
                  {{"matches_count_session", I(2)},
                   {"matches_count_total", I(9)},
                   {"place", I(3)},
                   {"time", I(83)},
                   {"level", I(4)},
                   {"used_gloves", true}}},
        EventCase{"video_ads_available",
                  []
                  {
                      // The call passes placement, status and type, yet the event leads with the
                      // type and ends with a connection flag that is not an argument. That flag
                      // reads true here because the test services start out connected.
                      Analytics::ReportAdsVideoAvailable(AdsPlacement::ShopRewardedVideo,
                                                         AdsStatus::Available, AdsType::Rewarded);
                  },
                  {{"ad_type", T("rewarded")},
                   {"placement", T("shop_get_money")},
                   {"result", T("success")},
                   {"connection", true}}},
        EventCase{"video_ads_started",
                  []
                  {
                      // A failed start goes out under the same event name as a successful one
                      // would; the result field tells them apart, with FailedToStart sent as
                      // "failed".
                      Analytics::ReportAdsVideoStarted(AdsPlacement::AfterMatchInterstitial,
                                                       AdsStatus::FailedToStart, AdsType::Interstitial);
                  },
                  {{"ad_type", T("interstitial")},
                   {"placement", T("after_match_complete")},
                   {"result", T("failed")},
                   {"connection", true}}},
        EventCase{"video_ads_watch",
                  []
                  {
                      // The expected placement text is "after_math_get_money", letter for letter.
                      // Changing its spelling on one side alone breaks this row, and the
                      // AdsExtensions test holds the same text.
                      Analytics::ReportAdsVideoWatched(AdsPlacement::AfterMatchRewardedVideo,
                                                       AdsStatus::Watched, AdsType::Rewarded);
                  },
                  {{"ad_type", T("rewarded")},
                   {"placement", T("after_math_get_money")},
                   {"result", T("watch")},
                   {"connection", true}}},
        EventCase{"car_skin_unlock",
                  [] { Analytics::ReportSkinUnlock("Skin_Comet", 250, Model::RareType::Legendary); },
                  {{"car_name", T("Skin_Comet")}, {"price", T("250")}, {"rare_type", T("Legendary")}}},
        EventCase{"trail_unlock",
                  [] { Analytics::ReportTrailUnlock("Trail_Sparks", 120, Model::RareType::Standard); },
                  {{"trail_name", T("Trail_Sparks")}, {"price", T("120")}, {"rare_type", T("Standard")}}},
        EventCase{"shop_open", [] { Analytics::ReportShopOpen(true); }, {{"opened_by_player", true}}},
        EventCase{"booster_popup_open",
                  [] { Analytics::ReportBoosterPopupOpened("Rockets"); },
                  {{"booster", T("Rockets")}}},
        EventCase{"rate_us",
                  [] { Analytics::ReportRateUs(RateUsShowReason::WinGameAfterSomeTime, 4); },
                  {{"show_reason", T("WinGameAfterSomeTime")}, {"rate_result", I(4)}}},
        EventCase{"gloves_booster_receive",
                  [] { Analytics::ReportGlovesBoosterReceive(Model::GamePlace::Pregame); },
                  {{"game_place", T("Pregame")}}},
        EventCase{"rockets_booster_receive",
                  [] { Analytics::ReportRocketBoosterReceive(Model::GamePlace::FinalScreen); },
                  {{"game_place", T("FinalScreen")}}},
        EventCase{"level_finish_funnel",
                  [] { Analytics::ReportLevelFinishFunnel(LevelFinishStep::NoThanksMenuScreen); },
                  {{"level_finish_step", T("NoThanksMenuScreen")}}},
        EventCase{"gdpr_funnel",
                  [] {
                      Analytics::ReportGDPRFunnel(GDPRFunnelStep::GDPRPopupCloseAfterPolicy,
                                                  Model::GamePlace::Menu);
                  },
                  {{"gdpr_funnel_step", T("GDPRPopupCloseAfterPolicy")}, {"game_place", T("Menu")}}}),
    TestSupport::CaseName{});

TEST(AnalyticsTest, AdvertisingReportsNameTheConnectionStateTheyAreHanded)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    // The flag is set on the connection service and not handed to the report, which shows that the
    // value is looked up when the event is built. It is the last field, hence back() below.
    services.Connection().SetConnected(false);
    Analytics::ReportAdsVideoAvailable(AdsPlacement::Banner, AdsStatus::NotAvailable, AdsType::Interstitial);
    EXPECT_EQ(services.AnalyticsRecords().at(0).Fields.back(),
              (std::pair<std::string, Value>{"connection", false}));
}

TEST(AnalyticsTest, WhileDisabledEventsAndErrorsAreDroppedButTheProfileIsStillSent)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    Analytics::SetEnabled(false);
    Analytics::ReportShopOpen(false);
    Analytics::ReportError("GetCarSkin", "nothing");
    Analytics::UpdateProfile(Model::Player{});
    // Enabled again before the records are read. The list still holds the profile alone, so the
    // event and the error were dropped and not queued for later.
    Analytics::SetEnabled(true);
    const auto records = services.AnalyticsRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Kind, Sdk::Analytics::RecordKind::Profile);
    // The dropped event must leave no parameters behind either, or they would join the next event
    // sent after enabling.
    EXPECT_TRUE(services.Analytics().parameters.empty());
}

TEST(AnalyticsTest, AnErrorReportIsRecordedAndLoggedWithItsException)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    Engine::InitLog();
    Engine::LogCapture log;
    const std::runtime_error failure("socket closed");
    // The exception is an optional last argument passed by address. Its what() text, "socket
    // closed", becomes the exception field and also ends the log line; the second call omits it.
    Analytics::ReportError("RemoteConfig. connection: True. socket closed", "Time: 12.5", &failure);
    Analytics::ReportError("GetCarTrails", "no trail");
    const auto errors = services.AnalyticsRecords();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Kind, Sdk::Analytics::RecordKind::Error);
    EXPECT_EQ(errors[0].Name, "RemoteConfig. connection: True. socket closed");
    // The first argument appears twice in the record: once as its name and once as the group
    // field, followed by message and exception in that order.
    EXPECT_EQ(errors[0].Fields, (Values{{"group", T("RemoteConfig. connection: True. socket closed")},
                                        {"message", T("Time: 12.5")},
                                        {"exception", T("socket closed")}}));
    EXPECT_TRUE(
        log.Contains("[RemoteConfig. connection: True. socket closed] Time: 12.5. Exception: socket closed"));
    // Without an exception the log line keeps its "Exception: " label and has nothing after it.
    EXPECT_TRUE(log.Contains("[GetCarTrails] no trail. Exception: "));
}

// The match totals to store in a player and the win rate that the profile must then report. A NaN
// in winRate stands for the result of dividing zero by zero.
struct ProfileCase
{
    const char* name;
    std::int32_t matches;
    std::int32_t wins;
    double winRate;
};

class ProfileAttributesTest : public ::testing::TestWithParam<ProfileCase>
{
};

TEST_P(ProfileAttributesTest, ListsEveryAttributeInOrderWithTheRoundedWinRate)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    Model::Player player;
    player.MatchesCount = GetParam().matches;
    player.WinCount = GetParam().wins;
    // Derived from the other two, so each case stays consistent: 3 matches with 2 wins give 1
    // loss.
    player.LooseCount = GetParam().matches - GetParam().wins;
    player.CurrentLevel = 7;
    player.MuteSound = true;
    player.SetSoftMoney(340);
    Analytics::UpdateProfile(player);

    // The records are filtered by name, which leaves the single profile that the call above sent.
    const auto records = services.AnalyticsRecords("profile");
    ASSERT_EQ(records.size(), 1u);
    const Values& fields = records[0].Fields;
    // The position in this list is the position in the record. The checks below pick fields by
    // index, such as 3 for win_rate, 6 for coins and 10 for level, so inserting an attribute means
    // moving those numbers too.
    const std::vector<std::string> names{"matches_count",
                                         "win_count",
                                         "loose_count",
                                         "win_rate",
                                         "cars_skins_count",
                                         "cars_trails_count",
                                         "coins",
                                         "interstitials_watched",
                                         "battle_rewarded_videos_watched",
                                         "shop_rewarded_videos_watched",
                                         "level",
                                         "gloves_booster_count",
                                         "shop_opened_count",
                                         "sound_muted",
                                         "ab_test_group_name"};
    // Stops the test on a size mismatch, since the loop and the fixed indexes below rely on all
    // the names being present.
    ASSERT_EQ(fields.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(fields[i].first, names[i]);
    }
    const double winRate = std::get<double>(fields[3].second);
    // NaN is unequal to everything, itself included, so the empty profile needs its own check; the
    // comparison in the other branch would fail even for the right result.
    if (std::isnan(GetParam().winRate))
    {
        EXPECT_TRUE(std::isnan(winRate)) << "0 of 0 matches is sent as it results";
    }
    else
    {
        EXPECT_DOUBLE_EQ(winRate, GetParam().winRate);
    }
    EXPECT_EQ(fields[0].second, I(GetParam().matches));
    EXPECT_EQ(fields[6].second, I(340));
    EXPECT_EQ(fields[10].second, I(7));
    EXPECT_EQ(fields[13].second, Value(true));
    EXPECT_EQ(fields[14].second, T("none"));
}

// The rates are rounded to two decimals. 2 / 3 = 0.6667 gives 0.67, which rules out cutting off
// the digits. 1 / 8 = 0.125 lies exactly halfway and gives 0.12, so a tie goes to the even digit;
// rounding halves away from zero would give 0.13.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileAttributesTest,
                         ::testing::Values(ProfileCase{"two of three", 3, 2, 0.67},
                                           ProfileCase{"no match yet", 0, 0, std::nan("")},
                                           ProfileCase{"one of eight", 8, 1, 0.12}),
                         TestSupport::CaseName{});

// Each NameOf overload gets one code outside its enumeration and must throw instead of reading
// past its names. The negative code covers the lower bound, the others the upper one.
TEST(AnalyticsTest, EnumerationValuesOutsideTheirRangeAreRefused)
{
    EXPECT_THROW(NameOf(static_cast<LevelFinishStep>(7)), std::out_of_range);
    EXPECT_THROW(NameOf(static_cast<GDPRFunnelStep>(-1)), std::out_of_range);
    EXPECT_THROW(NameOf(static_cast<RateUsShowReason>(1)), std::out_of_range);
    EXPECT_THROW(NameOf(static_cast<Model::GamePlace>(4)), std::out_of_range);
    EXPECT_THROW(NameOf(static_cast<Model::RareType>(2)), std::out_of_range);
}

// The events the game raises itself, from the real actions.

TEST(AnalyticsTest, AShowRequestWithoutAnAdReportsNotAvailable)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    // No report is called directly here: the show request itself must send the event, with the
    // rewarded type and the placement it was asked for.
    AdsSystems::Advertisement::ShowRewardedVideo(AdsPlacement::ShopRewardedVideo);
    const auto events = services.AnalyticsRecords("video_ads_available");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Fields, (Values{{"ad_type", T("rewarded")},
                                        {"placement", T("shop_get_money")},
                                        {"result", T("not_available")},
                                        {"connection", true}}));
}

using AnalyticsFlowTest = Core::Testing::FlowTest;

// Follows one match through the whole flow. The stored profile has 1 match at level 3, so the
// start reports total 2 but session count 1, since this is the first match of the run. The finish
// still names level 3, the level that was played, while the last profile already carries level 4.
TEST_F(AnalyticsFlowTest, AMatchReportsItsStartItsFinishAndTheProfileAfterEverySave)
{
    // Recording begins before the game is built, so events raised during the build would be
    // captured too.
    services.RecordAnalytics();
    StoreProfile({{"MatchesCount", 1}, {"CurrentLevel", 3}});
    Build();
    PlayAndFall();

    const auto starts = services.AnalyticsRecords("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Fields,
              (Values{{"matches_count_session", I(1)}, {"matches_count_total", I(2)}, {"level", I(3)}}));
    const auto finishes = services.AnalyticsRecords("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].Fields, (Values{{"matches_count_session", I(1)},
                                          {"matches_count_total", I(2)},
                                          {"place", I(6)},
                                          {"time", I(0)},
                                          {"level", I(3)},
                                          {"used_gloves", false}}));
    const auto profiles = services.AnalyticsRecords("profile");
    // A lower bound, because a profile goes out with each save and the flow may save more often.
    // The last one is examined, as it holds the final state of the match.
    ASSERT_GE(profiles.size(), 2u) << "one after the match was counted, one after it was paid";
    const Values& last = profiles.back().Fields;
    EXPECT_EQ(last[0], (std::pair<std::string, Value>{"matches_count", I(2)}));
    EXPECT_EQ(last[2], (std::pair<std::string, Value>{"loose_count", I(1)}));
    EXPECT_EQ(last[10], (std::pair<std::string, Value>{"level", I(4)}));
}

TEST_F(AnalyticsFlowTest, ACatalogueFallbackIsAnErrorReport)
{
    services.RecordAnalytics();
    Build();
    // The returned skin is ignored; the lookup of an unknown name is made for the report it
    // causes.
    config->CarsConfig().GetCarSkin("Skin_Gone");
    const auto errors = services.AnalyticsRecords("GetCarSkin");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Kind, Sdk::Analytics::RecordKind::Error);
    // Field 1 is the message, after the group in field 0. It is searched and not compared whole,
    // so text around the quoted part may vary.
    EXPECT_NE(std::get<std::string>(errors[0].Fields[1].second).find("Cannot find skin with name Skin_Gone"),
              std::string::npos);
}

} // namespace
} // namespace Tarvik::AnalyticsSystems
