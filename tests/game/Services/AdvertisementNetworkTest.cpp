/*
 * Drives the static Advertisement service against a local test network and checks the events,
 * flags, tally and analytics records that come out. A Rig bundles the services, a scene, the
 * network and subscriptions that copy events into lists in the order they are raised. Tests set
 * the network's rates and delays, load, request an ad, then move time with frames of the scene and
 * act as the user with Click and Close. Since the service is reached through static calls, each
 * test, and each round of the banner loop, builds a Rig before touching it.
 */
#include "engine/core/Scene.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Support/TestAdNetwork.h"
#include "game/Support/TestServices.h"
#include "support/CaseName.h"

#include "game/AnalyticsSystems/AnalyticsService.h"
#include "sdk/analytics/AppPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <string>
#include <vector>

namespace Tarvik::AdsSystems
{
namespace
{

using Statuses = std::vector<AdsStatus>;

/// The services, a scene pumping the local network, and every event the service raised.
struct Rig
{
    explicit Rig(Sdk::Ads::NetworkSettings settings = Testing::TestAdNetwork::Instant())
        : ads(scene, settings)
    {
    }
    /// Runs frames of a quarter second.
    void Run(float seconds)
    {
        // Rounds to whole frames: 6 s give 24 and 0.25 s give 1. Adding 0.5 before the cast keeps
        // a quotient just under a whole number from losing a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.25f + 0.5f); ++i)
        {
            scene.Frame(0.25f);
        }
    }
    // Members are built from top to bottom and destroyed from bottom to top. The services and the
    // scene therefore exist before ads, and the subscriptions at the end go before the lists their
    // callbacks write to.
    Testing::TestServices services;
    Engine::Scene scene;
    Testing::TestAdNetwork ads;
    Statuses rewarded;
    Statuses interstitial;
    std::vector<std::string> others;
    // The callbacks hold this, so a Rig must stay where it was built; in a copied or moved one
    // they would still write to the old object.
    Engine::Subscription<AdsStatus> a{Advertisement::OnRewardedVideo,
                                      [this](AdsStatus s) { rewarded.push_back(s); }};
    Engine::Subscription<AdsStatus> b{Advertisement::OnInterstitial,
                                      [this](AdsStatus s) { interstitial.push_back(s); }};
    Engine::Subscription<> c{Advertisement::Initialized, [this] { others.push_back("initialized"); }};
    Engine::Subscription<> d{Advertisement::GpdrShowRequest, [this] { others.push_back("consent"); }};
    Engine::Subscription<> e{Advertisement::BannerLoaded, [this] { others.push_back("banner loaded"); }};
    Engine::Subscription<> f{Advertisement::BannerShown, [this] { others.push_back("banner shown"); }};
};

TEST(Advertisement, InitialisationAsksConsentLoadsEveryFormatAndRaisesInitialized)
{
    Rig rig;
    EXPECT_FALSE(Advertisement::FirstAdLoaded());
    rig.ads.InitializeAndLoad();
    // No frame has been run yet: with the Instant settings the consent request, the initialisation
    // and the loads are all through by the time InitializeAndLoad returns.
    EXPECT_EQ(rig.others, (std::vector<std::string>{"consent", "initialized", "banner loaded"}));
    EXPECT_EQ(rig.rewarded, Statuses{AdsStatus::Available});
    EXPECT_EQ(rig.interstitial, Statuses{AdsStatus::Available});
    EXPECT_TRUE(Advertisement::FirstAdLoaded());
    EXPECT_TRUE(Advertisement::RewardedReady());
    EXPECT_TRUE(Advertisement::InterstitialReady());
    EXPECT_EQ(rig.ads.network.VisibleBanner(), nullptr) << "no banner while it is not allowed";

    // Being asked is not yet consent; the network holds it only once SetGDPRAccepted has been
    // called.
    EXPECT_FALSE(rig.ads.network.HasUserConsent());
    Advertisement::SetGDPRAccepted();
    EXPECT_TRUE(rig.ads.network.HasUserConsent());
}

TEST(Advertisement, NoConsentRequestWhereTheRegulationDoesNotApply)
{
    Sdk::Ads::NetworkSettings settings = Testing::TestAdNetwork::Instant();
    settings.consentDialog = Sdk::Ads::ConsentDialogState::DoesNotApply;
    Rig rig(settings);
    rig.ads.InitializeAndLoad();
    EXPECT_EQ(rig.others, (std::vector<std::string>{"initialized", "banner loaded"}));
}

TEST(Advertisement, AFreshBannerIsShownOnlyWhileAllowed)
{
    for (const bool allowed : {false, true})
    {
        Sdk::Ads::NetworkSettings settings = Testing::TestAdNetwork::Instant();
        // The banner arrives half a second after its request, when the permission has long been
        // set. The 1 s run below is 4 frames and covers the wait.
        settings.loadLatency = 0.5f;
        Rig rig(settings);
        Advertisement::SetCanShowBanner(allowed);
        rig.ads.InitializeAndLoad();
        rig.Run(1);
        const std::vector<std::string> expected =
            allowed ? std::vector<std::string>{"consent", "initialized", "banner loaded", "banner shown"}
                    : std::vector<std::string>{"consent", "initialized", "banner loaded"};
        EXPECT_EQ(rig.others, expected) << "allowed " << allowed;
    }
}

/// One status path of a format: the network's behaviour, what the user does, the events that follow the
/// show request, and the run's tally.
struct PathCase
{
    const char* name;
    AdsType format;
    // The cases use just the two ends, 1 where every load brings an ad and 0 where none does, so
    // no outcome depends on chance.
    float fillRate;
    float displayFailureRate;
    std::vector<const char*> steps; ///< "click", "close", "wait N" seconds
    Statuses expected;
    // Listed as requested, shown, watched, cancelled, failed and revenue, so {1, 1, 0, 1, 0, 0.25}
    // is one video that was shown, paid for and closed early.
    AdsTally tally;
    std::vector<std::string> reports; ///< the ad reports sent, "event result"
};

class StatusPath : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(StatusPath, RaisesItsEventsAndLoadsAgain)
{
    const PathCase& c = GetParam();
    Sdk::Ads::NetworkSettings settings = Testing::TestAdNetwork::Instant();
    settings.fillRate = c.fillRate;
    settings.displayFailureRate = c.displayFailureRate;
    // The two full-screen formats pay different amounts, so the tally's revenue tells which one
    // was counted, and the banner pays nothing to keep it out of the sum. 0.25 and 0.125 are exact
    // in binary.
    settings.rewardedRevenue = 0.25;
    settings.interstitialRevenue = 0.125;
    settings.bannerRevenue = 0;
    Rig rig(settings);
    rig.services.RecordAnalytics();
    rig.ads.InitializeAndLoad();
    // Drops the Available of the first load, because the expected lists begin with the show
    // request.
    rig.rewarded.clear();
    rig.interstitial.clear();
    const bool rewarded = c.format == AdsType::Rewarded;
    rewarded ? Advertisement::ShowRewardedVideo(AdsPlacement::ShopRewardedVideo)
             : Advertisement::ShowInterstitial(AdsPlacement::AfterMatchInterstitial);
    // The copy into a std::string makes the comparisons below compare text; with the bare const
    // char* they would compare addresses.
    for (const std::string step : c.steps)
    {
        if (step == "click")
        {
            rig.ads.network.Click();
        }
        else if (step == "close")
        {
            rig.ads.network.Close();
        }
        else
        {
            // Skips the five characters of "wait ", so "wait 6" gives 6 and runs 24 frames.
            rig.Run(std::stof(step.substr(5)));
        }
    }
    // One more frame lets the load that follows a close or a failed show finish, which brings the
    // Available at the end of those expected lists.
    rig.Run(0.25f);
    EXPECT_EQ(rewarded ? rig.rewarded : rig.interstitial, c.expected);
    const AdsTally& tally = Advertisement::Tally();
    EXPECT_EQ(tally.requested, c.tally.requested);
    EXPECT_EQ(tally.shown, c.tally.shown);
    EXPECT_EQ(tally.watched, c.tally.watched);
    EXPECT_EQ(tally.cancelled, c.tally.cancelled);
    EXPECT_EQ(tally.failed, c.tally.failed);
    EXPECT_DOUBLE_EQ(tally.revenue, c.tally.revenue);
    if (c.fillRate > 0)
    {
        EXPECT_TRUE(rewarded ? Advertisement::RewardedReady() : Advertisement::InterstitialReady())
            << "a new ad is loaded after every use";
    }
    EXPECT_FALSE(Advertisement::RewardedClicked());

    std::vector<std::string> reports;
    for (const auto& record : rig.services.AnalyticsRecords())
    {
        if (record.Name.rfind("video_ads_", 0) != 0)
        {
            continue;
        }
        const auto field = [&record](const std::string& key)
        {
            const auto found = std::find_if(record.Fields.begin(), record.Fields.end(),
                                            [&key](const auto& entry) { return entry.first == key; });
            return found == record.Fields.end() ? Sdk::Analytics::Value{} : found->second;
        };
        reports.push_back(record.Name + " " + std::get<std::string>(field("result")));
        EXPECT_EQ(field("placement"),
                  Sdk::Analytics::Value(std::string(rewarded ? "shop_get_money" : "after_match_complete")));
        EXPECT_EQ(field("ad_type"),
                  Sdk::Analytics::Value(std::string(rewarded ? "rewarded" : "interstitial")));
        EXPECT_EQ(field("connection"), Sdk::Analytics::Value(true)) << "the game counts as connected";
    }
    EXPECT_EQ(reports, c.reports);
}

using S = AdsStatus;

// A rewarded video counts as watched by 6 s but not at 1 s. By 8 s the next video has loaded too,
// so Available comes before Canceled. Canceled follows a close whether the video was watched or
// not; the tally and the reports tell the two apart. A click turns both watch reports of a
// rewarded video into "click", while an interstitial still reports "watch" and adds to neither
// watched nor cancelled. A failed start is reported under video_ads_started, an ad that was not
// there by a single not_available; both count as requested and failed.
INSTANTIATE_TEST_SUITE_P(
    Advertisement, StatusPath,
    ::testing::Values(
        PathCase{"rewarded watched",
                 AdsType::Rewarded,
                 1,
                 0,
                 {"wait 6", "close"},
                 {S::Started, S::Watched, S::Canceled, S::Available},
                 {1, 1, 1, 0, 0, 0.25},
                 {"video_ads_available success", "video_ads_started start", "video_ads_watch watch"}},
        PathCase{"rewarded watched and closed after the next video loaded",
                 AdsType::Rewarded,
                 1,
                 0,
                 {"wait 8", "close"},
                 {S::Started, S::Watched, S::Available, S::Canceled},
                 {1, 1, 1, 0, 0, 0.25},
                 {"video_ads_available success", "video_ads_started start", "video_ads_watch watch"}},
        PathCase{"rewarded cancelled",
                 AdsType::Rewarded,
                 1,
                 0,
                 {"wait 1", "close"},
                 {S::Started, S::Canceled, S::Available},
                 {1, 1, 0, 1, 0, 0.25},
                 {"video_ads_available success", "video_ads_started start", "video_ads_watch cancel"}},
        PathCase{"rewarded clicked and watched",
                 AdsType::Rewarded,
                 1,
                 0,
                 {"click", "wait 6", "close"},
                 {S::Started, S::Clicked, S::Watched, S::Canceled, S::Available},
                 {1, 1, 1, 0, 0, 0.25},
                 {"video_ads_available success", "video_ads_started start", "video_ads_watch click",
                  "video_ads_watch click"}},
        PathCase{"rewarded failed to start",
                 AdsType::Rewarded,
                 1,
                 1,
                 {},
                 {S::FailedToStart, S::Available},
                 {1, 0, 0, 0, 1, 0},
                 {"video_ads_available success", "video_ads_started failed"}},
        PathCase{"rewarded not available",
                 AdsType::Rewarded,
                 0,
                 0,
                 {},
                 {S::NotAvailable},
                 {1, 0, 0, 0, 1, 0},
                 {"video_ads_available not_available"}},
        PathCase{"interstitial closed",
                 AdsType::Interstitial,
                 1,
                 0,
                 {"wait 1", "close"},
                 {S::Started, S::Canceled, S::Available},
                 {1, 1, 0, 0, 0, 0.125},
                 {"video_ads_available success", "video_ads_started start", "video_ads_watch watch"}},
        PathCase{"interstitial clicked",
                 AdsType::Interstitial,
                 1,
                 0,
                 {"click", "wait 1", "close"},
                 {S::Started, S::Clicked, S::Canceled, S::Available},
                 {1, 1, 0, 0, 0, 0.125},
                 {"video_ads_available success", "video_ads_started start", "video_ads_watch watch"}},
        PathCase{"interstitial failed to start",
                 AdsType::Interstitial,
                 1,
                 1,
                 {},
                 {S::FailedToStart, S::Available},
                 {1, 0, 0, 0, 1, 0},
                 {"video_ads_available success", "video_ads_started failed"}},
        PathCase{"interstitial not available",
                 AdsType::Interstitial,
                 0,
                 0,
                 {},
                 {S::NotAvailable},
                 {1, 0, 0, 0, 1, 0},
                 {"video_ads_available not_available"}}),
    TestSupport::CaseName{});

TEST(Advertisement, AFailedLoadIsRetriedAfterTwoToTheAttemptsSecondsUpToThirtyTwo)
{
    Sdk::Ads::NetworkSettings settings = Testing::TestAdNetwork::Instant();
    settings.fillRate = 0;
    Rig rig(settings);
    rig.ads.InitializeAndLoad();
    // After the first three requests (banner, interstitial, rewarded) both full-screen formats fail in
    // step, so every retry is two requests; the banner's own retry waits longer than the whole test.
    rig.ads.network.Settings().bannerRetryDelay = 1000;
    const auto loads = [&rig] { return rig.ads.network.Counters().loadsRequested; };
    ASSERT_EQ(loads(), 3);
    std::int32_t requests = 3;
    // The delay doubles with each failure and is held at 32: 1, 2, 4, 8, 16, 32, and 32 again
    // where doubling would give 64.
    for (const double delay : {1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 32.0})
    {
        // The waiting retry's delay came from the counter as it was before its failure.
        EXPECT_DOUBLE_EQ(
            Advertisement::RetryDelay(Advertisement::LoadRetryAttempt(AdsType::Interstitial) - 1), delay);
        // Stops one frame short of the delay, which for 1 s means after 3 frames of 0.25 s; the
        // single frame after the check completes it.
        rig.Run(static_cast<float>(delay) - 0.25f);
        EXPECT_EQ(loads(), requests) << "nothing before the " << delay << " s delay ran out";
        rig.Run(0.25f);
        requests += 2;
        EXPECT_EQ(loads(), requests) << "both formats load again after " << delay << " s";
        // Updating by 0 delivers the failures without passing time, so the next delay is counted
        // from here and the frame sums above stay exact.
        rig.ads.network.Update(0); // the new loads fail at once
    }
    // One failure from the first load and one from each of the seven retries.
    EXPECT_EQ(Advertisement::LoadRetryAttempt(AdsType::Interstitial), 8);
    EXPECT_EQ(Advertisement::LoadRetryAttempt(AdsType::Rewarded), 8);
    EXPECT_TRUE(rig.rewarded.empty()) << "a failed load raises nothing";
}

TEST(Advertisement, ASuccessResetsTheCounterAndAWaitingRetryRequestsNothing)
{
    Sdk::Ads::NetworkSettings settings = Testing::TestAdNetwork::Instant();
    settings.fillRate = 0;
    Rig rig(settings);
    rig.ads.InitializeAndLoad();
    for (const float delay : {1.0f, 2.0f}) // the retries after 1 and 2 s fail too
    {
        rig.Run(delay);
        rig.ads.network.Update(0);
    }
    // The first load and the retries after 1 and 2 s make three failures, so the retry now waiting
    // is due after 4 s, the time run below.
    ASSERT_EQ(Advertisement::LoadRetryAttempt(AdsType::Rewarded), 3);
    rig.ads.network.Settings().fillRate = 1;
    rig.Run(4);
    rig.ads.network.Update(0);
    EXPECT_EQ(Advertisement::LoadRetryAttempt(AdsType::Rewarded), 0);
    EXPECT_TRUE(Advertisement::RewardedReady());
    EXPECT_EQ(rig.rewarded, Statuses{AdsStatus::Available});

    // Fail once more, then fill through the hidden video's own reload before the retry wakes.
    rig.ads.network.Settings().fillRate = 0;
    // The video loaded before the rate dropped is still there to be shown; it is the load after it
    // that fails.
    Advertisement::ShowRewardedVideo(AdsPlacement::ShopRewardedVideo);
    rig.Run(1);
    rig.ads.network.Close(); // the reload after the close fails: a retry waits 1 s
    rig.ads.network.Update(0);
    ASSERT_EQ(Advertisement::LoadRetryAttempt(AdsType::Rewarded), 1);
    rig.ads.network.Settings().fillRate = 1;
    Advertisement::ShowRewardedVideo(
        AdsPlacement::ShopRewardedVideo); // not available: nothing is loaded extra
    // Taken while the retry is still waiting. Its delay is 1 s, so the 2 s run includes it, and
    // its success ends the chain after one load.
    const std::int32_t before = rig.ads.network.Counters().loadsRequested;
    rig.Run(2);
    EXPECT_EQ(rig.ads.network.Counters().loadsRequested, before + 1) << "the retry loaded, once";
    EXPECT_EQ(Advertisement::LoadRetryAttempt(AdsType::Rewarded), 0);
}

TEST(Advertisement, APauseCountsALoadedInterstitialAsWatched)
{
    Rig rig;
    rig.ads.InitializeAndLoad();
    ASSERT_TRUE(Advertisement::InterstitialReady());
    Advertisement::ShowInterstitial(AdsPlacement::AfterMatchInterstitial);
    Advertisement::ApplicationPaused();
    EXPECT_FALSE(Advertisement::InterstitialReady());
    rig.Run(1);
    rig.ads.network.Close();
    // Read straight after Close with no frame between, so the Available of the next load, which
    // the interstitial paths of StatusPath wait for, is not in the list.
    EXPECT_EQ(rig.interstitial, (Statuses{AdsStatus::Available, AdsStatus::Started, AdsStatus::Canceled}));
}

TEST(Advertisement, EveryPaidImpressionReachesTheAppPlatformWithItsNetworkAndCountry)
{
    Sdk::Ads::NetworkSettings settings = Testing::TestAdNetwork::Instant();
    settings.rewardedRevenue = 0.25;
    Rig rig(settings);
    rig.services.RecordAnalytics();
    Sdk::Analytics::AppPlatform platform(rig.services.AnalyticsRecorder());
    rig.services.Analytics().SetPlatform(&platform);
    rig.ads.InitializeAndLoad();
    Advertisement::ShowRewardedVideo(AdsPlacement::AfterMatchRewardedVideo);
    rig.Run(6);
    rig.ads.network.Close();
    // The platform's check answers on a thread of its own; frames go on until the event is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<Sdk::Analytics::Record> purchases;
    // Ends at the first purchase record or after 20 s, so an answer that does not come fails the
    // size check below and does not hang the run. The short sleep leaves time to the other thread.
    while (purchases.empty() && std::chrono::steady_clock::now() < deadline)
    {
        rig.scene.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        purchases = rig.services.AnalyticsRecords(Sdk::Analytics::AppPlatform::PURCHASE_EVENT);
    }
    ASSERT_EQ(purchases.size(), 1U) << "one paid impression, one revenue event";
    const auto& fields = purchases[0].Fields;
    // The checks below go by position, up to index 4, so the order of the fields counts as well as
    // their values.
    ASSERT_GE(fields.size(), 5U);
    EXPECT_EQ(fields[0].first, "adUnitIdentifier");
    EXPECT_EQ(
        std::get<std::string>(fields[0].second).find(Testing::TestAdNetwork::Account().rewardedAdUnitId),
        std::string::npos)
        << "the ad unit is never sent in the clear";
    EXPECT_EQ(fields[1].second, Sdk::Analytics::Value(std::string("USD")));
    EXPECT_EQ(fields[2].second, Sdk::Analytics::Value(std::string("House")));
    EXPECT_EQ(fields[3].second, Sdk::Analytics::Value(0.25));
    EXPECT_EQ(fields[4].second, Sdk::Analytics::Value(std::string("DE")));
    // platform is a local built after rig and so destroyed before it; the service must not be left
    // with a pointer to it.
    rig.services.Analytics().SetPlatform(nullptr);
}

} // namespace
} // namespace Tarvik::AdsSystems
