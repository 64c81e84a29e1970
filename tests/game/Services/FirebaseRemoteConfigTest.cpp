// The remote configuration fetcher over the real remote-configuration service, fetching from a loopback
// web service through the engine's HTTP client, with the analytics SDK's real app platform: the A/B
// group reaches the profile attributes, values convert to the default's type, a value that does not
// read keeps its default, a failed fetch is an error report, and a reconnect loads again.

#include "game/RemoteConfigurations/FirebaseRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/http/HttpTask.h"
#include "game/AnalyticsSystems/Analytics.h"
#include "game/Model/Player.h"
#include "game/RemoteConfigurations/AbTestController.h"
#include "game/RemoteConfigurations/RemoteConfig.h"
#include "game/Support/TestServices.h"
#include "sdk/analytics/AppPlatform.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "support/LoopbackService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace Tarvik::RemoteConfigurations
{
namespace
{

constexpr const char* PATH = "/remote-config.json";

// Wires the whole path a fetch takes: the loopback web service, the HTTP client pumped by the
// scene, the configuration service, and the backend through which a fetcher reaches it. Tests
// create their fetcher after this setup, because it starts loading by itself.
class FirebaseRemoteConfigTest : public ::testing::Test
{
protected:
    FirebaseRemoteConfigTest()
    {
        Engine::InitLog();
        services.RecordAnalytics();
        // Created after recording is switched on, since it takes the recorder that the services
        // hand out.
        platform = std::make_unique<Sdk::Analytics::AppPlatform>(services.AnalyticsRecorder());
        services.Analytics().SetPlatform(platform.get());
        // All values are sent as text, numbers and flags included, so converting them is up to the
        // fetcher. The "broken" entry holds a word where a test asks for a number.
        web.SetDocument(PATH, R"({"group_name":"B","speed":"1.5","jumps":"3","night":"true",)"
                              R"("sky":"0.2,0.4,0.8","spawn":"1,2,3","broken":"fast"})");
        Attach(web.Url(PATH));
    }
    // The services hold raw pointers to the platform, the configuration service and the scheduler.
    // They are declared first and therefore destroyed last, so the pointers are cleared here while
    // their targets still exist.
    ~FirebaseRemoteConfigTest() override
    {
        services.RemoteConfigBackend().Attach(nullptr, nullptr);
        services.Analytics().SetPlatform(nullptr);
    }

    // Builds a service for the address and registers it together with the scene's scheduler, so
    // fetches advance with the frames. The service also gets the preference store.
    void Attach(const std::string& address)
    {
        Sdk::RemoteConfig::RemoteConfigSettings settings;
        settings.Address = address;
        settings.TimeLimit = 2;
        service =
            std::make_unique<Sdk::RemoteConfig::RemoteConfigService>(client, &services.Store(), settings);
        services.RemoteConfigBackend().Attach(service.get(), &scene.GetScheduler());
    }

    // Frames of 1/60 s with a short real pause, until done or 20 s of real time.
    template <typename Done> bool RunUntil(Done done)
    {
        // The limit is measured in real time and not in frames, because the answer arrives over a
        // real socket.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            scene.Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    Testing::TestServices services;
    std::unique_ptr<Sdk::Analytics::AppPlatform> platform;
    TestSupport::LoopbackService web;
    Engine::HttpClient client{1};
    Engine::Scene scene;
    Engine::HttpPump pump{scene, client};
    std::unique_ptr<Sdk::RemoteConfig::RemoteConfigService> service;
};

TEST_F(FirebaseRemoteConfigTest, TheFetchedGroupIsStoredAndTravelsWithTheNextProfile)
{
    // The instance is shared, so this also confirms that the test begins without a group from
    // elsewhere.
    EXPECT_EQ(RemoteConfig::Instance().GroupName, "none") << "before any fetch";
    AbTestController controller;
    // The controller creates its own fetcher and exposes it through the interface; the cast
    // reaches Initialized, which the test waits on.
    auto& fetcher = static_cast<FirebaseRemoteConfig&>(controller.DataFetcher());
    ASSERT_TRUE(RunUntil([&] { return fetcher.Initialized(); }));
    EXPECT_EQ(RemoteConfig::Instance().GroupName, "B");
    // The group is written to the preferences as JSON as well as kept in memory.
    EXPECT_EQ(services.Store().GetString(Common::Prefs::REMOTE_CONFIG_KEY), R"({"GroupName":"B"})");

    Model::Player player;
    AnalyticsSystems::Analytics::UpdateProfile(player);
    const auto profiles = services.AnalyticsRecords("profile");
    ASSERT_EQ(profiles.size(), 1u);
    // The group is the last profile attribute, so back() finds it without counting the others.
    const auto& last = profiles.back().Fields.back();
    EXPECT_EQ(last.first, "ab_test_group_name");
    EXPECT_EQ(std::get<std::string>(last.second), "B");
}

TEST_F(FirebaseRemoteConfigTest, ValuesTakeTheTypeOfTheirDefault)
{
    FirebaseRemoteConfig fetcher;
    ASSERT_TRUE(RunUntil([&] { return fetcher.Initialized(); }));
    EXPECT_EQ(fetcher.GetValue("group_name", "none"), "B");
    EXPECT_FLOAT_EQ(fetcher.GetValue("speed", 1.0f), 1.5f);
    // The type of the default selects the conversion, so the integer is spelled out as
    // std::int32_t.
    EXPECT_EQ(fetcher.GetValue("jumps", std::int32_t{1}), 3);
    EXPECT_TRUE(fetcher.GetValue("night", false));
    const Engine::Color sky = fetcher.GetValue("sky", Engine::Color::White());
    EXPECT_FLOAT_EQ(sky.b, 0.8f);
    // The text "0.2,0.4,0.8" has three components and no alpha, and the colour comes out opaque.
    EXPECT_FLOAT_EQ(sky.a, 1.0f);
    const Engine::Vec3 spawn = fetcher.GetValue("spawn", Engine::Vec3(0.0f));
    EXPECT_FLOAT_EQ(spawn.z, 3.0f);
    // A key absent from the document gives back the default, 12.
    EXPECT_EQ(fetcher.GetValue("missing", std::int32_t{12}), 12);
}

TEST_F(FirebaseRemoteConfigTest, AValueThatDoesNotReadKeepsTheDefaultWithOneLogLine)
{
    FirebaseRemoteConfig fetcher;
    ASSERT_TRUE(RunUntil([&] { return fetcher.Initialized(); }));
    // Capturing starts after the fetch, so the lines checked below come from the two reads.
    Engine::LogCapture log;
    EXPECT_FLOAT_EQ(fetcher.GetValue("broken", 2.0f), 2.0f);
    // "B" reads well as text but not as an integer, so the same key that works elsewhere falls
    // back to 5 here.
    EXPECT_EQ(fetcher.GetValue("group_name", std::int32_t{5}), 5);
    EXPECT_TRUE(
        log.Contains("warning: [RemoteConfig] remote variable 'broken' of type 'float' kept its default"));
    EXPECT_TRUE(log.Contains("remote variable 'group_name' of type 'int' kept its default"));
}

TEST_F(FirebaseRemoteConfigTest, BeforeTheFirstFetchAndForAnEmptyKeyTheDefaultIsAnswered)
{
    // The held answer keeps the fetch open, so the reads below surely happen before
    // initialisation.
    web.Misbehave(TestSupport::Misbehaviour::Hold);
    FirebaseRemoteConfig fetcher;
    Engine::LogCapture log;
    EXPECT_EQ(fetcher.GetValue("group_name", "none"), "none");
    EXPECT_TRUE(log.Contains("before the remote configuration was initialised"));
    EXPECT_EQ(fetcher.GetValue("", "none"), "none");
    EXPECT_TRUE(log.Contains("Aborting: Attempting to load remote data for a null object."));
    // Lets the held request go at the end, so that the service is not left waiting with it.
    web.Release();
}

TEST_F(FirebaseRemoteConfigTest, AFailedFetchIsAnErrorReportAndNoCompletion)
{
    web.Misbehave(TestSupport::Misbehaviour::Status500);
    FirebaseRemoteConfig fetcher;
    int completed = 0;
    // Added right after construction. The fetch needs frames to finish and none has run yet, so a
    // completion could not be missed.
    fetcher.DataFetchCompleted.Add([&](IDataFetcher&) { ++completed; });
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // Records are written in the background; waiting for the writer makes the list below
            // complete for this round.
            services.AnalyticsRecorder()->WaitWritten();
            for (const auto& record : services.AnalyticsRecords())
            {
                // A prefix test: rfind from position 0 can match at the start only. The rest of
                // the name carries the failure text, which is left open.
                if (record.Name.rfind("AppPlatform RC. connection: True. ", 0) == 0)
                {
                    return true;
                }
            }
            return false;
        }));
    EXPECT_FALSE(fetcher.Initialized());
    EXPECT_EQ(completed, 0);
}

TEST_F(FirebaseRemoteConfigTest, AReconnectLoadsAgainAndRaisesTheEventAgain)
{
    FirebaseRemoteConfig fetcher;
    int completed = 0;
    fetcher.DataFetchCompleted.Add([&](IDataFetcher&) { ++completed; });
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));
    // The document changes before the reconnect is raised, so "C" can only come from a second
    // fetch.
    web.SetDocument(PATH, R"({"group_name":"C"})");
    services.Connection().ConnectionRestored.Raise();
    ASSERT_TRUE(RunUntil([&] { return completed == 2; }));
    EXPECT_EQ(fetcher.GetValue("group_name", "none"), "C");
    // Exactly two requests: one from construction and one from the reconnect, with no repeats in
    // between.
    EXPECT_EQ(web.Hits(PATH), 2);
}

TEST_F(FirebaseRemoteConfigTest, WithoutAUsableAppPlatformNothingIsFetched)
{
    // Removed before the fetcher is constructed, because construction is what starts the load.
    services.Analytics().SetPlatform(nullptr);
    FirebaseRemoteConfig fetcher;
    // Half a second of engine time gives a wrongly started fetch the chance to show up as a hit.
    for (int i = 0; i < 30; ++i)
    {
        scene.Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(fetcher.Initialized());
    EXPECT_EQ(web.Hits(PATH), 0);
}

} // namespace
} // namespace Tarvik::RemoteConfigurations
