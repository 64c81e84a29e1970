// The app-platform wrapper over the real app platform of the analytics SDK: the check runs once per
// success, the revenue event carries its five parameters in order, and a platform that cannot be used
// drops the event and is checked again next time.

#include "game/AnalyticsSystems/FirebaseWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/AnalyticsSystems/AnalyticsService.h"
#include "game/Support/TestServices.h"
#include "sdk/analytics/AppPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace Tarvik::AnalyticsSystems
{
namespace
{

using Sdk::Analytics::Value;

// An empty optional means "not answered yet", which a plain bool could not tell apart from the
// answer false. The shared pointer is copied into the coroutine, so the slot outlives a test body
// that returns early.
Engine::Task<void> Answer(std::shared_ptr<std::optional<bool>> out)
{
    *out = co_await FirebaseWrapper::CheckConnectionAsync();
}

// The flag is set once the awaited call returns, whether the event was recorded or dropped, so it
// marks the end of the attempt and not its success.
Engine::Task<void> Purchase(std::shared_ptr<bool> done)
{
    co_await FirebaseWrapper::LogPurchase("ca-unit/123456789", "Loopback", 0.0125, "DE");
    *done = true;
}

// The check runs on a thread of the platform, so frames go on until it answers or the deadline passes.
template <typename Done> bool FramesUntil(Engine::Scene& scene, Done done)
{
    // A steady clock keeps the limit of 20 seconds unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline)
    {
        // Each frame gives the scene's scheduler its turn, so a waiting coroutine can go on; the
        // short sleep after it leaves time to the platform's thread.
        scene.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so an answer that arrives just as the deadline passes still
    // counts.
    return done();
}

TEST(FirebaseWrapper, TwoChecksAtOnceShareOneAndBothAnswerTrue)
{
    Testing::TestServices services;
    // This has to come before the platform is built: AnalyticsRecorder() is null until
    // RecordAnalytics has made the recorder.
    services.RecordAnalytics();
    Sdk::Analytics::AppPlatform platform(services.AnalyticsRecorder());
    services.Analytics().SetPlatform(&platform);
    Engine::Scene scene;
    auto first = std::make_shared<std::optional<bool>>();
    auto second = std::make_shared<std::optional<bool>>();
    // Both checks are started before the first frame runs, so neither waits for the other's answer
    // to be seen by the test.
    scene.GetScheduler().Start(Answer(first));
    scene.GetScheduler().Start(Answer(second));
    // A fatal assertion, because the lines below dereference both optionals, which is undefined
    // while they are empty.
    ASSERT_TRUE(FramesUntil(scene, [&] { return first->has_value() && second->has_value(); }));
    EXPECT_TRUE(**first);
    EXPECT_TRUE(**second);
    EXPECT_TRUE(services.Analytics().platformConnected);
    EXPECT_DOUBLE_EQ(platform.SessionTimeout(), FirebaseWrapper::SESSION_TIMEOUT);
    // The platform is declared after the services and so is destroyed before them; taking it out
    // here leaves the service no pointer to a dead object.
    services.Analytics().SetPlatform(nullptr);
}

TEST(FirebaseWrapper, TheRevenueEventCarriesItsParametersInOrderAndNoAdUnitInTheClear)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    Sdk::Analytics::AppPlatform platform(services.AnalyticsRecorder());
    services.Analytics().SetPlatform(&platform);
    Engine::Scene scene;
    auto done = std::make_shared<bool>(false);
    scene.GetScheduler().Start(Purchase(done));
    ASSERT_TRUE(FramesUntil(scene, [&] { return *done; }));

    const auto events = services.AnalyticsRecords(Sdk::Analytics::AppPlatform::PURCHASE_EVENT);
    ASSERT_EQ(events.size(), 1u);
    const auto& fields = events[0].Fields;
    // Five fields describe the purchase, and the sixth is the user's sign-up method, which follows
    // them.
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0].first, "adUnitIdentifier");
    const std::string unit = std::get<std::string>(fields[0].second);
    // The unit must come out changed: the text passed in, "ca-unit/123456789", would fail both
    // checks, since it holds the digits and starts with "ca-" rather than "unit-".
    EXPECT_EQ(unit.find("123456789"), std::string::npos) << unit;
    EXPECT_EQ(unit.rfind("unit-", 0), 0u) << unit;
    // Purchase passes no currency, so the wrapper itself supplies "USD".
    EXPECT_EQ(fields[1], (std::pair<std::string, Value>{"currency", std::string("USD")}));
    EXPECT_EQ(fields[2], (std::pair<std::string, Value>{"networkName", std::string("Loopback")}));
    EXPECT_EQ(fields[3], (std::pair<std::string, Value>{"value", 0.0125}));
    EXPECT_EQ(fields[4], (std::pair<std::string, Value>{"location", std::string("DE")}));
    EXPECT_EQ(fields[5], (std::pair<std::string, Value>{"user.sign_up_method",
                                                        std::string(FirebaseWrapper::SIGN_UP_METHOD)}));
    services.Analytics().SetPlatform(nullptr);
}

TEST(FirebaseWrapper, AnUnusablePlatformDropsTheEventAndIsCheckedAgainNextTime)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    // Without a recorder the platform's check fails with RecorderMissing, the status looked for in
    // the log below.
    Sdk::Analytics::AppPlatform platform(nullptr);
    services.Analytics().SetPlatform(&platform);
    Engine::InitLog();
    Engine::LogCapture log;
    Engine::Scene scene;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // A second purchase starts only after the first has finished, so the two attempts cannot
        // share one pending check.
        auto done = std::make_shared<bool>(false);
        scene.GetScheduler().Start(Purchase(done));
        ASSERT_TRUE(FramesUntil(scene, [&] { return *done; }));
    }
    int failedChecks = 0;
    for (const auto& line : log.Lines())
    {
        // The comparison adds 1 for a matching line and 0 otherwise. Two attempts must give 2; a
        // remembered failure would give 1.
        failedChecks +=
            line.find("could not resolve all of the app platform's dependencies: RecorderMissing") !=
            std::string::npos;
    }
    EXPECT_EQ(failedChecks, 2) << "a failed check is not remembered";
    // The services do have a working recorder here, so an empty list means the event was dropped.
    EXPECT_TRUE(services.AnalyticsRecords(Sdk::Analytics::AppPlatform::PURCHASE_EVENT).empty());
    EXPECT_FALSE(services.Analytics().platformConnected);
    services.Analytics().SetPlatform(nullptr);
}

TEST(FirebaseWrapper, WithoutAPlatformTheCheckIsReportedAsAnErrorAndAnswersFalse)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    Engine::Scene scene;
    auto answer = std::make_shared<std::optional<bool>>();
    scene.GetScheduler().Start(Answer(answer));
    // Waits for has_value(), not for true, because the expected answer is false.
    ASSERT_TRUE(FramesUntil(scene, [&] { return answer->has_value(); }));
    EXPECT_FALSE(**answer);
    // An error's record is found by its group, so the whole text must match exactly.
    const auto errors =
        services.AnalyticsRecords("AppPlatform. connection: True. no app platform was handed to "
                                  "the analytics service");
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests only the start of the text, so the time that follows may be
    // anything.
    EXPECT_EQ(std::get<std::string>(errors[0].Fields[1].second).rfind("Time: ", 0), 0u);
}

} // namespace
} // namespace Tarvik::AnalyticsSystems
