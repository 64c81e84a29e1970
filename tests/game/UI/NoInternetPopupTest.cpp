// The connection gate on the menu's Play button, with real probes of a loopback target through the
// engine's HTTP client and the shipped popup pressed by pointer events: with the target down Play shows
// the no-internet popup, a retry while it is still down brings the popup back to waiting, and a retry
// once it is back closes the popup, starts the match and tells the services the connection returned.

#include "UiTestScene.h"

#include "engine/http/HttpTask.h"
#include "engine/ui/Button.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/ConnectionProbes.h"
#include "game/Core/Pinger.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/NoInternetConnectionPopup.h"
#include "game/UI/Screens.h"
#include "support/LoopbackService.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Tarvik::UI::Testing
{
namespace
{

class NoInternetPopupTest : public UiTestScene
{
protected:
    NoInternetPopupTest()
    {
        LoadTemplates();
        controller = &BuildInterface();
        target.SetDocument("/", "{}");
        target.Down();
        meta.player.CarEventIsStarted = true;
        const auto& levels = config->GameFieldConfig().Levels();
        controller->ShowScreen<MenuScreen>().Setup(meta, *config, nullptr, levels.at(0), levels.at(1),
                                                   meta.player);
        services.Connection().ConnectionRestored.Add([this] { ++restored; });
        probes.Start();
        // The first probe of the loop finds the target down.
        RunUntil([&] { return probes.CompletedProbes() == 1; });
        EXPECT_FALSE(Core::Pinger::IsConnected());
    }
    // The popup's probe talks to this fixture's client: the interface goes before it does.
    ~NoInternetPopupTest() override { scene.DestroyAllObjects(); }

    // Frames with a short real pause each, until done (at most ~20 s of real time).
    template <typename Done> void RunUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done()) << "never happened";
    }
    NoInternetConnectionPopup* Popup() const
    {
        for (Common::BasePopup* popup : controller->OpenPopups())
        {
            if (auto* found = dynamic_cast<NoInternetConnectionPopup*>(popup))
            {
                return found;
            }
        }
        return nullptr;
    }
    Engine::SceneObject& InPopup(const std::string& path) const
    {
        return Popup()->GetSceneObject().GetTransform().Find(path)->GetSceneObject();
    }
    int StartGameCalls() const
    {
        return static_cast<int>(std::count(meta.calls.begin(), meta.calls.end(), "StartGame"));
    }
    // Presses retry and waits until its probe has ended.
    void Retry()
    {
        const int before = probes.CompletedProbes();
        Press(InPopup("Dialog/RetryButton"));
        RunUntil([&] { return probes.CompletedProbes() > before; });
        Run(0.5f);
    }

    Common::ScreenController* controller = nullptr;
    TestSupport::LoopbackService target;
    Engine::HttpClient client{1};
    Engine::HttpPump pump{scene, client};
    Core::ConnectionProbes probes{scene.GetScheduler(), client, services.Connection(), {target.Url("/")}};
    Engine::Installed<Core::ConnectionProbes>::Scope probesScope{probes};
    UI::Screens screens;
    Engine::Installed<Core::IScreens>::Scope screensScope{screens};
    int restored = 0;
};

TEST_F(NoInternetPopupTest, PlayWithTheTargetDownShowsThePopupInsteadOfStartingTheMatch)
{
    Press(Object("Screens/MenuScreen/PlayButton"));
    Run(0.5f);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(StartGameCalls(), 0);
    EXPECT_TRUE(InPopup("Dialog/NoInternetIcon").ActiveSelf());
    EXPECT_FALSE(InPopup("Dialog/LoadingIcon").ActiveSelf());
}

TEST_F(NoInternetPopupTest, ARetryWhileTheTargetIsDownWaitsAgainAndOneOnceItIsBackStartsTheMatch)
{
    Press(Object("Screens/MenuScreen/PlayButton"));
    Run(0.5f);
    ASSERT_NE(Popup(), nullptr);

    Retry();
    ASSERT_NE(Popup(), nullptr) << "still down: the popup waits for the next retry";
    EXPECT_TRUE(InPopup("Dialog/NoInternetIcon").ActiveSelf());
    EXPECT_TRUE(InPopup("Dialog/RetryButton").GetComponent<Engine::UI::Button>()->Interactable());
    EXPECT_EQ(StartGameCalls(), 0);
    EXPECT_EQ(restored, 0);

    target.Up();
    Retry();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(StartGameCalls(), 1);
    EXPECT_EQ(restored, 1) << "the services hear that the connection is back, after the action";
    EXPECT_TRUE(Core::Pinger::IsConnected());
}

TEST_F(NoInternetPopupTest, WhileARetryProbesTheButtonIsOffAndTheLoadingPictureShows)
{
    target.Up();
    target.Misbehave(TestSupport::Misbehaviour::Hold);
    Press(Object("Screens/MenuScreen/PlayButton"));
    Run(0.5f);
    ASSERT_NE(Popup(), nullptr);
    Press(InPopup("Dialog/RetryButton"));
    RunUntil([&] { return target.Holding() == 1; });
    EXPECT_TRUE(Popup()->IsChecking());
    EXPECT_TRUE(InPopup("Dialog/LoadingIcon").ActiveSelf());
    EXPECT_FALSE(InPopup("Dialog/NoInternetIcon").ActiveSelf());
    EXPECT_FALSE(InPopup("Dialog/RetryButton").GetComponent<Engine::UI::Button>()->Interactable());
    target.Release();
}

TEST_F(NoInternetPopupTest, ClosingThePopupRunsNoAction)
{
    Press(Object("Screens/MenuScreen/PlayButton"));
    Run(0.5f);
    ASSERT_NE(Popup(), nullptr);
    target.Up();
    Press(InPopup("Dialog/CloseButton"));
    Run(1.0f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(StartGameCalls(), 0);
    EXPECT_EQ(restored, 0);
}

} // namespace
} // namespace Tarvik::UI::Testing
