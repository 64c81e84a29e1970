/*
 * Exercises the interstitial cooldown, show requests made without an ad network, and the
 * conversion of ad enumerations to analytics text. Ad outcomes travel over the static events of
 * Advertisement: the cooldown tests raise them by hand, and the show test subscribes to them and
 * collects the answers. Scene frames advance the clock that the gate was given, so a minute of
 * cooldown passes without real waiting. The tests that raise or show ads create their TestServices
 * before anything else.
 */
#include "engine/core/Scene.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/AdsSystems/BackgroundAdController.h"
#include "game/Configuration/AdsExtensions.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarvik::AdsSystems
{
namespace
{

// Advances the scene in quarter-second frames. Adding 0.5 before the cast rounds to the nearest
// frame count, so 51 seconds gives 204 frames.
void RunSeconds(Engine::Scene& scene, float seconds)
{
    for (int i = 0; i < static_cast<int>(seconds / 0.25f + 0.5f); ++i)
    {
        scene.Frame(0.25f);
    }
}

TEST(BackgroundAdController, HoldsInterstitialsBackForTheCooldownAfterAClosedOrRewardedAd)
{
    for (const AdsStatus closing : {AdsStatus::Watched, AdsStatus::Canceled})
    {
        Tarvik::Testing::TestServices services;
        Engine::Scene scene;
        BackgroundAdController gate(60, scene.GetTime());
        RunSeconds(scene, 1);
        EXPECT_TRUE(gate.CanShowInterstitial()) << "the first interstitial is never held back";

        Advertisement::OnRewardedVideo.Raise(closing);
        RunSeconds(scene, 10);
        EXPECT_FALSE(gate.CanShowInterstitial());
        // These two statuses arrive 10 s into the cooldown. The 51 s that follow bring the total
        // to 61 s since the closing status, but only 51 s since these, so a restart here would
        // still hold the gate shut at the end.
        Advertisement::OnInterstitial.Raise(AdsStatus::Clicked);
        Advertisement::OnInterstitial.Raise(AdsStatus::Started);
        RunSeconds(scene, 51);
        EXPECT_TRUE(gate.CanShowInterstitial()) << "Clicked and Started do not restart the cooldown";
    }
}

TEST(BackgroundAdController, AStatusOutsideTheEnumerationIsRefused)
{
    Tarvik::Testing::TestServices services;
    Engine::Scene scene;
    BackgroundAdController gate(60, scene.GetTime());
    EXPECT_THROW(Advertisement::OnInterstitial.Raise(static_cast<AdsStatus>(7)), std::out_of_range);
}

TEST(Advertisement, WithoutANetworkAShowAnswersNotAvailableOnce)
{
    Tarvik::Testing::TestServices services;
    std::vector<AdsStatus> interstitial;
    std::vector<AdsStatus> rewarded;
    // The handlers capture the vectors by reference, so the vectors are declared first and outlive
    // the subscriptions.
    Engine::Subscription<AdsStatus> a(Advertisement::OnInterstitial,
                                      [&interstitial](AdsStatus s) { interstitial.push_back(s); });
    Engine::Subscription<AdsStatus> b(Advertisement::OnRewardedVideo,
                                      [&rewarded](AdsStatus s) { rewarded.push_back(s); });
    // The placement is static state that may carry over between tests, so it is compared with its
    // earlier value and not with a constant.
    const AdsPlacement before = Advertisement::LastRewardedAdsPlacement();

    Advertisement::ShowInterstitial(AdsPlacement::AfterMatchInterstitial);
    Advertisement::ShowRewardedVideo(AdsPlacement::ShopRewardedVideo);
    // Comparing the whole vector also checks the count: a second answer would fail just as a wrong
    // one would.
    EXPECT_EQ(interstitial, std::vector<AdsStatus>{AdsStatus::NotAvailable});
    EXPECT_EQ(rewarded, std::vector<AdsStatus>{AdsStatus::NotAvailable});
    EXPECT_EQ(Advertisement::LastRewardedAdsPlacement(), before);
    EXPECT_FALSE(Advertisement::FirstAdLoaded());
}

TEST(AdsExtensions, AnalyticsTextsAndOutOfRangeCodes)
{
    EXPECT_EQ(AdsExtensions::ToAdsParamString(AdsType::Interstitial), "interstitial");
    EXPECT_EQ(AdsExtensions::ToAdsParamString(AdsStatus::NotAvailable), "not_available");
    EXPECT_EQ(AdsExtensions::ToAdsParamString(AdsStatus::Available), "success");
    EXPECT_EQ(AdsExtensions::ToAdsParamString(AdsStatus::Watched), "watch");
    EXPECT_EQ(AdsExtensions::ToAdsParamString(AdsPlacement::AfterMatchRewardedVideo), "after_math_get_money");
    EXPECT_EQ(AdsExtensions::ToAdsParamString(AdsPlacement::Banner), "banner");
    // The codes 3 and 6 probe above the range and -1 probes below it, so both bounds are checked.
    EXPECT_THROW(AdsExtensions::ToAdsParamString(static_cast<AdsType>(3)), std::out_of_range);
    EXPECT_THROW(AdsExtensions::ToAdsParamString(static_cast<AdsStatus>(-1)), std::out_of_range);
    EXPECT_THROW(AdsExtensions::ToAdsParamString(static_cast<AdsPlacement>(6)), std::out_of_range);
}

} // namespace
} // namespace Tarvik::AdsSystems
