/*
 * Drives the simulated ad network by hand and checks which notifications it sends, in which order
 * and after how much time. Time passes only through Update, so a test requests a load, advances
 * the clock past the latency, shows the ad, and then clicks, waits or closes. The fixture connects
 * the network to a recording listener, whose text lines are compared with the expected sequence.
 * Fill and display failure rates of 0 or 1 take chance out of the tests, apart from the one that
 * examines the seeded random fill.
 */
#include "sdk/ads/LocalAdNetwork.h"

#include "sdk/ads/RecordingListener.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Sdk::Ads
{
namespace
{

using Testing::RecordingListener;
using Lines = std::vector<std::string>;

const std::string REWARDED_UNIT = "0123456789abcdef";
const std::string INTERSTITIAL_UNIT = "fedcba9876543210";
const std::string BANNER_UNIT = "00112233aabbccdd";
// 86 characters is the length the key check accepts, as the tests of IsSdkKey below show.
const std::string KEY(86, 'k');

// Only "video" serves the rewarded format, so a rewarded load has a single possible answer, while
// interstitials and banners can get either ad. The card keeps its default video length.
HouseAdCatalogue TwoAds()
{
    HouseAd video;
    video.id = "video";
    video.formats = {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner};
    video.videoSeconds = 4;
    HouseAd card;
    card.id = "card";
    card.formats = {AdFormat::Interstitial, AdFormat::Banner};
    return HouseAdCatalogue({video, card});
}

/// A network with a healthy fill, a load of one second and a close button after two seconds.
struct Fixture
{
    // The fixed seed 7 makes every run draw the same random numbers. Tests that need other
    // settings start from Healthy, change a few fields and pass the result in.
    explicit Fixture(NetworkSettings settings = Healthy()) : network(settings, TwoAds(), 7)
    {
        network.SetListener(&listener);
    }
    // A fill rate of 1 and a failure rate of 0 mean that each load for a known unit fills and each
    // permitted show succeeds. Tests then depend only on the times set here.
    static NetworkSettings Healthy()
    {
        NetworkSettings settings;
        settings.loadLatency = 1;
        settings.fillRate = 1;
        settings.displayFailureRate = 0;
        settings.rewardedCloseDelay = 2;
        settings.interstitialCloseDelay = 1;
        return settings;
    }
    // Declared before the network so that it is destroyed after it. The network holds a pointer to
    // this listener for its whole life.
    RecordingListener listener;
    LocalAdNetwork network;
};

TEST(LocalAdNetwork, AnswersALoadAfterItsLatencyWithAHouseAdOfTheFormat)
{
    Fixture f;
    f.network.LoadRewardedAd(REWARDED_UNIT);
    f.network.Update(0.5f);
    EXPECT_FALSE(f.network.IsRewardedAdReady(REWARDED_UNIT));
    EXPECT_TRUE(f.listener.lines.empty());
    f.network.Update(0.5f);
    EXPECT_TRUE(f.network.IsRewardedAdReady(REWARDED_UNIT));
    // Readiness belongs to the format as well as the unit, so a loaded rewarded unit does not
    // count as a ready interstitial.
    EXPECT_FALSE(f.network.IsInterstitialReady(REWARDED_UNIT));
    EXPECT_EQ(f.listener.lines, Lines{"loaded rewarded"});
    // A second request for a loaded unit keeps the loaded ad and asks nothing new.
    f.network.LoadRewardedAd(REWARDED_UNIT);
    f.network.Update(1);
    EXPECT_EQ(f.listener.lines, Lines{"loaded rewarded"});
    EXPECT_EQ(f.network.Counters().loadsRequested, 1);
}

/// One status path of a full-screen ad: settings, what the user does, and the notifications that follow.
struct PathCase
{
    const char* name;
    AdFormat format;
    float fillRate;
    float displayFailureRate;
    std::vector<const char*> steps; ///< "show", "click", "close", "wait N" (seconds)
    Lines expected;                 ///< notifications after the load
};

class StatusPaths : public ::testing::TestWithParam<PathCase>
{
};

// Plays one row of the table: load, let the latency of one second pass, carry out the steps, then
// compare the whole log. The expected lines therefore begin with the answer to the load.
TEST_P(StatusPaths, DeliverTheirNotificationsInOrder)
{
    const PathCase& c = GetParam();
    NetworkSettings settings = Fixture::Healthy();
    settings.fillRate = c.fillRate;
    settings.displayFailureRate = c.displayFailureRate;
    Fixture f(settings);
    const std::string& unit = c.format == AdFormat::Rewarded ? REWARDED_UNIT : INTERSTITIAL_UNIT;
    c.format == AdFormat::Rewarded ? f.network.LoadRewardedAd(unit) : f.network.LoadInterstitial(unit);
    f.network.Update(1);
    // Each step is copied into a std::string so that the comparisons below look at the text and
    // not at the addresses of two char pointers.
    for (const std::string step : c.steps)
    {
        if (step == "show")
        {
            c.format == AdFormat::Rewarded ? f.network.ShowRewardedAd(unit)
                                           : f.network.ShowInterstitial(unit);
        }
        else if (step == "click")
        {
            f.network.Click();
        }
        else if (step == "close")
        {
            f.network.Close();
        }
        else
        {
            // Whatever is not a known word is taken as a wait. The number starts at index 5, after
            // "wait ", so "wait 2.5" advances the network by 2.5 seconds.
            f.network.Update(std::stof(step.substr(5)));
        }
    }
    EXPECT_EQ(f.listener.lines, c.expected);
    EXPECT_EQ(f.network.Showing(), nullptr) << "every path ends with the screen clear";
}

// The waits are chosen around the fixture's times: a 4-second video, a rewarded close button after
// 2 seconds and an interstitial one after 1. Waiting 2.5 allows closing but earns no reward, as
// 2.5 is less than 4. Waiting 1 leaves the first close without effect, and 3 more seconds reach 4,
// so the reward comes before the second close. Code -23 marks a display that failed with an ad
// loaded, and -24 a show with no ad ready.
INSTANTIATE_TEST_SUITE_P(
    LocalAdNetwork, StatusPaths,
    ::testing::Values(
        PathCase{"rewarded watched to its end",
                 AdFormat::Rewarded,
                 1,
                 0,
                 {"show", "wait 4", "close"},
                 {"loaded rewarded", "displayed rewarded", "revenue rewarded", "reward", "hidden rewarded"}},
        PathCase{"rewarded closed early gives no reward",
                 AdFormat::Rewarded,
                 1,
                 0,
                 {"show", "wait 2.5", "close"},
                 {"loaded rewarded", "displayed rewarded", "revenue rewarded", "hidden rewarded"}},
        PathCase{"rewarded close before its button is ignored",
                 AdFormat::Rewarded,
                 1,
                 0,
                 {"show", "wait 1", "close", "wait 3", "close"},
                 {"loaded rewarded", "displayed rewarded", "revenue rewarded", "reward", "hidden rewarded"}},
        PathCase{"rewarded tapped and watched",
                 AdFormat::Rewarded,
                 1,
                 0,
                 {"show", "click", "wait 4", "close"},
                 {"loaded rewarded", "displayed rewarded", "revenue rewarded", "clicked rewarded", "reward",
                  "hidden rewarded"}},
        PathCase{"rewarded fails to display",
                 AdFormat::Rewarded,
                 1,
                 1,
                 {"show"},
                 {"loaded rewarded", "display failed rewarded -23"}},
        PathCase{"rewarded without fill",
                 AdFormat::Rewarded,
                 0,
                 0,
                 {"show"},
                 {"load failed rewarded 204", "display failed rewarded -24"}},
        PathCase{
            "interstitial closed after its delay",
            AdFormat::Interstitial,
            1,
            0,
            {"show", "close", "wait 1", "close"},
            {"loaded interstitial", "displayed interstitial", "revenue interstitial", "hidden interstitial"}},
        PathCase{"interstitial tapped",
                 AdFormat::Interstitial,
                 1,
                 0,
                 {"show", "click", "wait 1", "close"},
                 {"loaded interstitial", "displayed interstitial", "revenue interstitial",
                  "clicked interstitial", "hidden interstitial"}},
        PathCase{"interstitial fails to display",
                 AdFormat::Interstitial,
                 1,
                 1,
                 {"show"},
                 {"loaded interstitial", "display failed interstitial -23"}},
        PathCase{
            "interstitial without fill", AdFormat::Interstitial, 0, 0, {}, {"load failed interstitial 204"}}),
    TestSupport::CaseName{});

// Follows one rewarded ad through its countdown. After one of its 4 seconds the progress is 1/4 =
// 0.25 and closing is still barred; after two it reaches the close delay of 2.
TEST(LocalAdNetwork, AShownAdIsUsedUpAndTheRewardedOverlayCountsDown)
{
    Fixture f;
    f.network.LoadRewardedAd(REWARDED_UNIT);
    f.network.Update(1);
    f.network.ShowRewardedAd(REWARDED_UNIT);
    EXPECT_FALSE(f.network.IsRewardedAdReady(REWARDED_UNIT));
    // The pointer is kept across the updates below, so the later checks read the live state of the
    // same presentation.
    const Presentation* showing = f.network.Showing();
    ASSERT_NE(showing, nullptr);
    EXPECT_EQ(showing->ad->id, "video");
    EXPECT_FLOAT_EQ(showing->Remaining(), 4);
    f.network.Update(1);
    EXPECT_FLOAT_EQ(showing->Progress(), 0.25f);
    EXPECT_FALSE(showing->CanClose());
    f.network.Update(1);
    EXPECT_TRUE(showing->CanClose());
    // A second full-screen ad cannot start over the first.
    f.network.LoadInterstitial(INTERSTITIAL_UNIT);
    f.network.Update(1);
    f.network.ShowInterstitial(INTERSTITIAL_UNIT);
    // The interstitial had loaded, so the refusal comes from the rewarded ad still on screen. It
    // carries the same code as a show without a loaded ad.
    EXPECT_EQ(f.listener.lines.back(), "display failed interstitial -24");
}

// Revenue is paid once per impression, in the order the ads appear. The banner comes first because
// it appears as soon as it loads during Update(1), while the other two wait for their show calls.
TEST(LocalAdNetwork, EachImpressionPaysTheRevenueOfItsFormat)
{
    NetworkSettings settings = Fixture::Healthy();
    settings.rewardedRevenue = 0.02;
    settings.interstitialRevenue = 0.005;
    settings.bannerRevenue = 0.001;
    settings.networkName = "Local";
    Fixture f(settings);
    f.network.CreateBanner(BANNER_UNIT, BannerPosition::BottomCenter);
    f.network.ShowBanner(BANNER_UNIT);
    f.network.LoadRewardedAd(REWARDED_UNIT);
    f.network.LoadInterstitial(INTERSTITIAL_UNIT);
    f.network.Update(1);
    f.network.ShowRewardedAd(REWARDED_UNIT);
    // Four seconds play the video to its end, which earns the reward and is past the close delay.
    // Without the close that follows, the interstitial would be refused.
    f.network.Update(4);
    f.network.Close();
    f.network.ShowInterstitial(INTERSTITIAL_UNIT);
    ASSERT_EQ(f.listener.revenues.size(), 3u);
    EXPECT_DOUBLE_EQ(f.listener.revenues[0].revenue, 0.001);
    EXPECT_EQ(f.listener.revenues[0].adUnitIdentifier, BANNER_UNIT);
    EXPECT_DOUBLE_EQ(f.listener.revenues[1].revenue, 0.02);
    EXPECT_DOUBLE_EQ(f.listener.revenues[2].revenue, 0.005);
    EXPECT_EQ(f.listener.revenues[2].networkName, "Local");
    // The total includes the banner: 0.001 + 0.02 + 0.005 = 0.026. The shown counter below is 2
    // because it leaves the banner out.
    EXPECT_DOUBLE_EQ(f.network.Counters().revenue, 0.026);
    EXPECT_EQ(f.network.Counters().shown, 2);
    EXPECT_EQ(f.network.Counters().rewarded, 1);
}

// The first load is answered without fill after 1 second. Four more seconds fall short of the
// retry delay of 5 and leave the banner empty; the fifth brings the ad without another call to
// ShowBanner.
TEST(LocalAdNetwork, TheBannerShowsWhenLoadedAndTriesAgainAfterNoFill)
{
    NetworkSettings settings = Fixture::Healthy();
    settings.fillRate = 0;
    settings.bannerRetryDelay = 5;
    Fixture f(settings);
    f.network.CreateBanner(BANNER_UNIT, BannerPosition::BottomCenter);
    f.network.ShowBanner(BANNER_UNIT);
    f.network.Update(1);
    EXPECT_EQ(f.network.VisibleBanner(), nullptr);
    // Settings gives access to the network's own settings, so this change applies to the coming
    // retry.
    f.network.Settings().fillRate = 1;
    f.network.Update(4);
    EXPECT_EQ(f.network.VisibleBanner(), nullptr);
    f.network.Update(1);
    ASSERT_NE(f.network.VisibleBanner(), nullptr);
    f.network.ClickBanner();
    // A banner reports its load, revenue and click, but no "displayed" line as full-screen ads do.
    EXPECT_EQ(f.listener.lines,
              (Lines{"load failed banner 204", "loaded banner", "revenue banner", "clicked banner"}));
}

TEST(LocalAdNetwork, InitialisationAnswersOnceWithTheConsentStateAndTheCountry)
{
    NetworkSettings settings = Fixture::Healthy();
    settings.consentDialog = ConsentDialogState::Applies;
    settings.countryCode = "FR";
    settings.initializationDelay = 0.5f;
    Fixture f(settings);
    // A key must be set before initialisation; without one the call throws instead of reporting
    // through the listener.
    EXPECT_THROW(f.network.Initialize(), std::logic_error);
    f.network.SetSdkKey(KEY);
    f.network.Initialize();
    // The repeated call must not queue a second answer. The count is still 1 after the delay of
    // 0.25 + 0.25 = 0.5 seconds and a further second.
    f.network.Initialize();
    f.network.Update(0.25f);
    EXPECT_EQ(f.listener.initializations, 0);
    f.network.Update(0.25f);
    f.network.Update(1);
    EXPECT_EQ(f.listener.initializations, 1);
    EXPECT_EQ(f.listener.configuration.consentDialogState, ConsentDialogState::Applies);
    EXPECT_EQ(f.listener.configuration.countryCode, "FR");
    // The consent state reported to the listener does not grant consent by itself; it stays false
    // until the game sets it.
    EXPECT_FALSE(f.network.HasUserConsent());
    f.network.SetHasUserConsent(true);
    EXPECT_TRUE(f.network.HasUserConsent());
}

TEST(LocalAdNetwork, RefusesAMalformedKeyWithoutQuotingIt)
{
    Fixture f;
    const std::string wrong = "secret-but-short";
    try
    {
        f.network.SetSdkKey(wrong);
        FAIL() << "a 16-character key was taken";
    }
    catch (const std::invalid_argument& error)
    {
        // The message may explain the refusal but must not contain the key, since error texts tend
        // to end up in logs.
        EXPECT_EQ(std::string(error.what()).find(wrong), std::string::npos);
    }
    // 43 + 2 + 41 = 86 characters, with both permitted punctuation signs. The next key also has 86
    // characters but fails because of its plus sign.
    EXPECT_TRUE(LocalAdNetwork::IsSdkKey(std::string(43, 'a') + "-_" + std::string(41, 'Z')));
    EXPECT_FALSE(LocalAdNetwork::IsSdkKey(std::string(85, 'a') + "+"));
    EXPECT_TRUE(LocalAdNetwork::IsAdUnitId(REWARDED_UNIT));
    // An ad unit id is refused when its hexadecimal letters are upper case.
    EXPECT_FALSE(LocalAdNetwork::IsAdUnitId("0123456789ABCDEF"));
}

// With a fill rate of 1, only the malformed unit id can cause the failure. It is reported through
// the listener with its own code -5, distinct from the 204 of a missing fill.
TEST(LocalAdNetwork, AnUnknownUnitNeverFills)
{
    Fixture f;
    f.network.LoadRewardedAd("not-a-unit");
    f.network.Update(1);
    EXPECT_EQ(f.listener.lines, Lines{"load failed rewarded -5"});
}

TEST(LocalAdNetwork, TheFillFollowsItsRateAndItsSeed)
{
    NetworkSettings settings = Fixture::Healthy();
    settings.fillRate = 0.5f;
    // Plays 200 rounds on a fresh network and returns the full log. A filled ad is shown, kept for
    // the interstitial close delay of 1 second and closed, so that the next round can request a
    // new one.
    const auto run = [&](std::uint64_t seed)
    {
        LocalAdNetwork network(settings, TwoAds(), seed);
        RecordingListener listener;
        network.SetListener(&listener);
        for (int i = 0; i < 200; ++i)
        {
            network.LoadInterstitial(INTERSTITIAL_UNIT);
            network.Update(1);
            if (network.IsInterstitialReady(INTERSTITIAL_UNIT))
            {
                network.ShowInterstitial(INTERSTITIAL_UNIT);
                network.Update(1);
                network.Close();
            }
        }
        return listener.lines;
    };
    const Lines first = run(11);
    // The same seed must reproduce the whole log, not just the number of fills, and another seed
    // must give a different one.
    EXPECT_EQ(first, run(11));
    EXPECT_NE(first, run(12));
    const auto filled = std::count(first.begin(), first.end(), "loaded interstitial");
    // At a rate of 0.5 about 100 of 200 loads fill, with a standard deviation near 7. The limits
    // lie 30 away on each side, wide enough for ordinary seeds yet narrow enough to expose a wrong
    // rate.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

} // namespace
} // namespace Sdk::Ads
