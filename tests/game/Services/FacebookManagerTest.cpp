// The social platform's component over the real social platform of the analytics SDK: activations at
// creation and on every resume, and the game standing still while the platform covers it.

#include "game/AnalyticsSystems/FacebookManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Support/TestServices.h"
#include "sdk/analytics/SocialPlatform.h"

#include <gtest/gtest.h>

namespace Tarvik::AnalyticsSystems
{
namespace
{

TEST(FacebookManager, ReportsAnActivationAtCreationAndOnEveryResumeOnly)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    // Declared before the scene, so it outlives the component that is handed a reference to it.
    Sdk::Analytics::SocialPlatform platform(services.AnalyticsRecorder());
    Engine::Scene scene;
    scene.CreateObject("Social").AddComponent<FacebookManager>(platform);
    EXPECT_TRUE(platform.IsInitialized());
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    // One activation at creation plus one for each of the two resumes makes 3. The two pauses add
    // nothing, otherwise the count would be 5.
    EXPECT_EQ(services.AnalyticsRecords(Sdk::Analytics::SocialPlatform::ACTIVATION_EVENT).size(), 3u);
}

TEST(FacebookManager, TheGameStandsStillWhileThePlatformCoversIt)
{
    Testing::TestServices services;
    services.RecordAnalytics();
    Sdk::Analytics::SocialPlatform platform(services.AnalyticsRecorder());
    Engine::Scene scene;
    scene.CreateObject("Social").AddComponent<FacebookManager>(platform);
    // The cover is announced by the platform, and the component passes it on to the scene's clock:
    // scale 0 stops game time, and uncovering brings it back to 1.
    platform.CoverGame(true);
    EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f);
    platform.CoverGame(false);
    EXPECT_EQ(scene.GetTime().TimeScale(), 1.0f);
}

TEST(FacebookManager, APlatformThatCannotStartIsLoggedAndReportsNothing)
{
    Engine::InitLog();
    Engine::LogCapture log;
    // Without a recorder the platform cannot initialise, which is the failure this test needs.
    Sdk::Analytics::SocialPlatform platform(nullptr);
    Engine::Scene scene;
    scene.CreateObject("Social").AddComponent<FacebookManager>(platform);
    // A resume normally counts as an activation; here it must leave the count at 0 because
    // initialisation failed.
    scene.SendApplicationPause(false);
    EXPECT_FALSE(platform.IsInitialized());
    EXPECT_EQ(platform.Activations(), 0);
    EXPECT_TRUE(log.Contains("info: [Social] failed to initialise the social platform"));
}

} // namespace
} // namespace Tarvik::AnalyticsSystems
