/*
 * Plays ads from a local network over the shipped interface and checks both what is on screen and
 * which statuses are reported. A test asks Advertisement for an ad, steps the scene so that the
 * overlay shows it, then presses the overlay's buttons as a user would. The statuses of videos and
 * interstitials land in one shared list, in the order they were raised. The fixture loads the ads
 * first and then empties that list, so a test sees only what it caused.
 */
#include "UiTestScene.h"

#include "engine/core/Time.h"
#include "game/AdsSystems/Advertisement.h"
#include "game/Support/TestAdNetwork.h"
#include "game/UI/Ads/AdOverlay.h"
#include "support/CaseName.h"

namespace Tarvik::UI::Testing
{
namespace
{

using AdsSystems::AdsPlacement;
using AdsSystems::AdsStatus;
using AdsSystems::Advertisement;

/// The overlay over the shipped interface, on the local network with every ad loaded.
class AdOverlayTest : public UiTestScene
{
protected:
    // By the time this body runs the subscriptions are already live, so the statuses raised by the
    // first loads are collected too; the clear at the end removes them.
    AdOverlayTest()
    {
        LoadTemplates();
        BuildInterface();
        overlay = &scene.CreateObject("AdOverlay").AddComponent<AdOverlay>(ads.network);
        ads.InitializeAndLoad();
        Step();
        statuses.clear();
    }
    // A null object counts as not shown, and so does an active object under an inactive parent.
    bool Up(const Engine::SceneObject* object) const
    {
        return object != nullptr && object->ActiveInHierarchy();
    }

    Tarvik::Testing::TestAdNetwork ads{scene};
    AdOverlay* overlay = nullptr;
    // Declared before the subscriptions, so it is destroyed after them and their callbacks never
    // write to a dead list.
    std::vector<AdsStatus> statuses;
    Engine::Subscription<AdsStatus> rewarded{Advertisement::OnRewardedVideo,
                                             [this](AdsStatus s) { statuses.push_back(s); }};
    Engine::Subscription<AdsStatus> interstitial{Advertisement::OnInterstitial,
                                                 [this](AdsStatus s) { statuses.push_back(s); }};
};

TEST_F(AdOverlayTest, AWatchedVideoPaysAtItsEndAndClosesThroughItsButton)
{
    Advertisement::ShowRewardedVideo(AdsPlacement::AfterMatchRewardedVideo);
    Step();
    ASSERT_TRUE(Up(overlay->FullScreen()));
    EXPECT_FALSE(Up(overlay->CloseButton())) << "no way out before the close delay";
    EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f) << "the game's clock stands still under the ad";

    // Runs just past the end of the video. The ad gets there although the game's time scale is 0,
    // so its progress does not depend on the game's clock.
    Run(ads.network.Showing()->length + 0.1f);
    EXPECT_EQ(statuses,
              (std::vector<AdsStatus>{AdsStatus::Started, AdsStatus::Watched, AdsStatus::Available}))
        << "the next video loads as soon as this one paid";
    ASSERT_TRUE(Up(overlay->CloseButton()));
    Press(*overlay->CloseButton());
    EXPECT_FALSE(Up(overlay->FullScreen()));
    // Closing reports Canceled even after a video that paid, so that status alone does not mean
    // the reward was lost; the tally below still counts one watched.
    EXPECT_EQ(statuses.back(), AdsStatus::Canceled);
    EXPECT_EQ(scene.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(Advertisement::Tally().watched, 1);
}

/// A full-screen ad the user leaves early or taps.
struct LeaveCase
{
    const char* name;
    // True shows a rewarded video, false an interstitial.
    bool video;
    bool tap;
    std::vector<AdsStatus> expected;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AdOverlayLeave : public AdOverlayTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(AdOverlayLeave, EndsWithoutReward)
{
    const LeaveCase& c = GetParam();
    c.video ? Advertisement::ShowRewardedVideo(AdsPlacement::ShopRewardedVideo)
            : Advertisement::ShowInterstitial(AdsPlacement::AfterMatchInterstitial);
    Step();
    if (c.tap)
    {
        // The tap comes before the close, which is why Clicked stands between Started and Canceled
        // in the expected lists.
        Press(Object("AdFullScreen/AdCard", "AdOverlay"));
    }
    Run(1.1f); // past the close delay of the test's network, before any video's end
    ASSERT_TRUE(Up(overlay->CloseButton()));
    Press(*overlay->CloseButton());
    EXPECT_FALSE(Up(overlay->FullScreen()));
    // Comparing the whole list also catches a Watched status that should not be there.
    EXPECT_EQ(statuses, c.expected) << "ends with the next ad loaded";
    EXPECT_EQ(Advertisement::Tally().watched, 0);
}

// Available comes last here, after the close, whereas a video watched to its end reports it before
// the close.
INSTANTIATE_TEST_SUITE_P(
    AdOverlay, AdOverlayLeave,
    ::testing::Values(
        LeaveCase{"video closed early",
                  true,
                  false,
                  {AdsStatus::Started, AdsStatus::Canceled, AdsStatus::Available}},
        LeaveCase{"video tapped then closed",
                  true,
                  true,
                  {AdsStatus::Started, AdsStatus::Clicked, AdsStatus::Canceled, AdsStatus::Available}},
        LeaveCase{"interstitial closed",
                  false,
                  false,
                  {AdsStatus::Started, AdsStatus::Canceled, AdsStatus::Available}},
        LeaveCase{"interstitial tapped then closed",
                  false,
                  true,
                  {AdsStatus::Started, AdsStatus::Clicked, AdsStatus::Canceled, AdsStatus::Available}}),
    TestSupport::CaseName{});

TEST_F(AdOverlayTest, TheBannerSitsAtTheBottomCentreAndATapOnItIsAClick)
{
    EXPECT_FALSE(Up(overlay->Banner())) << "not shown before it is allowed";
    Advertisement::SetCanShowBanner(true);
    Advertisement::ShowBanner();
    Step();
    ASSERT_TRUE(Up(overlay->Banner()));
    const auto* rect = overlay->Banner()->GetComponent<Engine::UI::RectTransform>();
    const Engine::UI::Rect r = rect->WorldRect();
    const Engine::Vec2 canvas = overlay->Canvas()->Size();
    EXPECT_NEAR(r.Center().x, canvas.x / 2, 0.5f);
    // The canvas counts y upwards from its bottom edge, so a banner at the bottom has a lower edge
    // of 0.
    EXPECT_NEAR(r.min.y, 0, 0.5f);
    Press(*overlay->Banner());
    EXPECT_EQ(ads.network.Counters().clicks, 1);
}

// The usable area starts 132 below the top and is 1920 - 132 - 102 = 1686 high, so it ends at 1818
// and leaves 102 for the home bar.
TEST_F(AdOverlayTest, OnAPhoneWithANotchAndAHomeBarTheBannerSitsOnTheHomeBarNotUnderTheNotch)
{
    // 132 units of notch at the top, 102 of home bar at the bottom.
    display.SetForTests({1080, 1920}, 480, {0, 132, 1080, 1920 - 132 - 102});
    Advertisement::SetCanShowBanner(true);
    Advertisement::ShowBanner();
    Step();
    ASSERT_TRUE(Up(overlay->Banner()));
    const Engine::UI::Rect r = overlay->Banner()->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    // The inset is in screen pixels and the rectangle in canvas units, hence the division; at a
    // scale factor of 2 the banner would start at 51.
    EXPECT_NEAR(r.min.y, 102 / overlay->Canvas()->ScaleFactor(), 0.5f);
}

} // namespace
} // namespace Tarvik::UI::Testing
