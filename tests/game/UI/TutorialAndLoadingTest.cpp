#include "UiTestScene.h"

#include "game/AdsSystems/Advertisement.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/TutorialScreen.h"

#include <functional>

namespace Tarvik::UI::Testing
{
namespace
{

class TutorialScreenTest : public UiTestScene
{
protected:
    TutorialScreenTest()
    {
        LoadTemplates();
        BuildInterface().ShowScreen<TutorialScreen>().Setup(config->UIConfig(), meta);
    }
    bool Shown(const std::string& path) const
    {
        // ActiveInHierarchy also takes the parents into account, so a part of a hidden panel
        // counts as not shown.
        return Object("Screens/TutorialScreen/" + path).ActiveInHierarchy();
    }
};

TEST_F(TutorialScreenTest, TwoStepsPressedOnTheRealButtonsStartTheMatch)
{
    const Configuration::UIConfig& ui = config->UIConfig();
    EXPECT_EQ(TextAt("Screens/TutorialScreen/Panel/Description"), ui.MoveTutorialDescription());
    EXPECT_EQ(TextAt("Screens/TutorialScreen/Panel/ActionText"), ui.SwitchTutorialText());
    EXPECT_TRUE(Shown("MoveAnimation"));
    EXPECT_FALSE(Shown("JumpAnimation"));
    EXPECT_FALSE(Shown("CloseAreaButton"));

    // The same point is pressed again in step 2, where it starts the match. Only the close area
    // differs between the two presses.
    PressAt({540, 300});
    EXPECT_TRUE(meta.calls.empty()) << "step 1 has no close area";

    Press(Object("Screens/TutorialScreen/Panel/NextStepButton"));
    EXPECT_TRUE(PlayedClip("click"));
    EXPECT_EQ(TextAt("Screens/TutorialScreen/Panel/Description"), ui.JumpTutorialDescription());
    EXPECT_EQ(TextAt("Screens/TutorialScreen/Panel/ActionText"), ui.CloseTutorialText());
    EXPECT_FALSE(Shown("Panel/NextStepButton"));
    EXPECT_FALSE(Shown("MoveAnimation"));
    EXPECT_TRUE(Shown("JumpAnimation"));
    EXPECT_TRUE(Shown("CloseAreaButton"));
    EXPECT_TRUE(meta.calls.empty());

    PressAt({540, 300});
    EXPECT_EQ(meta.calls, std::vector<std::string>{"StartGameAfterTutorial"});
}

TEST_F(TutorialScreenTest, TheDemonstrationsLoop)
{
    const auto& hand =
        *Object("Screens/TutorialScreen/MoveAnimation").GetComponent<Engine::UI::RectTransform>();
    float low = 0;
    float high = 0;
    // Both extremes start at 0, so the bounds below can hold only if the hand moves well to either
    // side of its anchor within 4 s.
    for (float t = 0; t < 4; t += FRAME)
    {
        Step();
        low = std::min(low, hand.AnchoredPosition().x);
        high = std::max(high, hand.AnchoredPosition().x);
    }
    EXPECT_LT(low, -150);
    EXPECT_GT(high, 150);
}

class LoadingScreenTest : public UiTestScene
{
protected:
    LoadingScreenTest()
    {
        LoadTemplates();
        controller = &BuildInterface();
        ShowLoading();
    }
    /// Shows the loading screen with an action that, as the flow's does, shows the menu.
    void ShowLoading()
    {
        controller->ShowScreen<LoadingScreen>().Setup(
            [this]
            {
                // The time is noted on every call, so a second call would show up as a second
                // entry.
                loadedAt.push_back(Now());
                controller->ShowScreen<MenuScreen>();
            },
            5);
    }
    double Now() const { return scene.GetTime().TimeSinceStart(); }

    Common::ScreenController* controller = nullptr;
    std::vector<double> loadedAt;
};

TEST_F(LoadingScreenTest, TheTimeLimitEndsTheWaitOnTheFirstFrameAfterIt)
{
    // 5 s is 250 frames of 0.02 s. Reaching the limit is not enough: the action runs on frame 251,
    // at 5.02 s.
    Run(5.0f);
    EXPECT_TRUE(loadedAt.empty());
    Step();
    ASSERT_EQ(loadedAt.size(), 1u);
    EXPECT_NEAR(loadedAt[0], 5.02, 1e-3);
    // Longer than the limit itself, so a wait that started over would show up as a second entry.
    Run(6);
    EXPECT_EQ(loadedAt.size(), 1u) << "once only";
}

TEST_F(LoadingScreenTest, TheBarKeepsMovingWhileItWaits)
{
    const auto& glider =
        *Object("Screens/LoadingScreen/BarTrack/BarGlider").GetComponent<Engine::UI::RectTransform>();
    const auto& track = *Object("Screens/LoadingScreen/BarTrack").GetComponent<Engine::UI::RectTransform>();
    float low = 0;
    float high = 0;
    // 3 s stays below the 5 s limit, so the loading screen is still shown throughout.
    for (float t = 0; t < 3; t += FRAME)
    {
        Step();
        low = std::min(low, glider.AnchoredPosition().x);
        high = std::max(high, glider.AnchoredPosition().x);
    }
    // How far the glider's centre can move from the middle before its edge meets the track's end.
    // A track 600 wide with a glider 200 wide would give 0.5 * (600 - 200) = 200.
    const float room = 0.5f * (track.SizeDelta().x - glider.SizeDelta().x);
    EXPECT_LT(low, -0.8f * room) << "it sweeps to the left end";
    EXPECT_GT(high, 0.8f * room) << "and to the right end";
    EXPECT_GE(low, -room) << "without leaving the track";
    EXPECT_LE(high, room);
}

TEST_F(LoadingScreenTest, AnAdReportEndsTheWaitEarly)
{
    struct Case
    {
        const char* name;
        std::function<void()> report;
        bool ends;
    };
    using AdsSystems::AdsStatus;
    using AdsSystems::Advertisement;
    const std::vector<Case> cases = {
        {"banner loaded", [] { Advertisement::BannerLoaded.Raise(); }, true},
        {"interstitial available", [] { Advertisement::OnInterstitial.Raise(AdsStatus::Available); }, true},
        {"video available", [] { Advertisement::OnRewardedVideo.Raise(AdsStatus::Available); }, true},
        {"video not available", [] { Advertisement::OnRewardedVideo.Raise(AdsStatus::NotAvailable); }, false},
    };
    for (const Case& c : cases)
    {
        // Times from the case before are dropped, so the counts below belong to this case alone.
        loadedAt.clear();
        ShowLoading();
        const double start = Now();
        // 2 s is well short of the 5 s limit, so only the report can end the wait.
        Run(2);
        c.report();
        // Checked without a frame in between: the action must run inside the report itself, which
        // is why the time below is 2 s and not 2.02 s.
        EXPECT_EQ(loadedAt.size(), c.ends ? 1u : 0u) << c.name;
        if (c.ends)
        {
            EXPECT_NEAR(loadedAt[0] - start, 2, 1e-3) << c.name;
        }
        // The events are static and outlive the screen's turn. A subscription kept after hiding
        // would run the action again and make two entries.
        c.report();
        EXPECT_LE(loadedAt.size(), 1u) << c.name << ": the hidden screen no longer listens";
    }
}

} // namespace
} // namespace Tarvik::UI::Testing
