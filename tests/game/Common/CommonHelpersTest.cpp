/*
 * Tests the small helpers that game code shares: singleton registration, random picks and
 * shuffles, scene and safe area helpers, and the debug arrow. Each test builds its own scene or
 * services, so nothing carries over between them. Where a helper runs over time or an object is
 * destroyed, the test steps the scene with Frame before it looks at the result.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/RectTransform.h"
#include "game/Common/ListExtensions.h"
#include "game/Common/SceneExtensions.h"
#include "game/Common/Singleton.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Tarvik::Common
{
namespace
{

// Passing itself to the base gives this class an instance slot of its own, and its name is the one
// expected in the error line.
class SoundManager : public Singleton<SoundManager>
{
};

struct Host : Engine::Component
{
};

TEST(Singleton, SecondInstanceLogsTheLineAndTakesOver)
{
    Engine::InitLog();
    Engine::LogCapture log;
    Engine::Scene scene;
    auto& first = scene.CreateObject("Sound").AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_TRUE(log.Lines().empty());

    auto& second = scene.CreateObject("Sound 2").AddComponent<SoundManager>();
    EXPECT_TRUE(log.Contains("error: There is another instance of SoundManager object in the scene."));
    EXPECT_EQ(SoundManager::Instance(), &second);

    // The first object no longer holds the registration, so its end must not clear the second's.
    // Only when the second goes does Instance become null.
    scene.Destroy(first.GetSceneObject());
    scene.Frame(0);
    EXPECT_EQ(SoundManager::Instance(), &second) << "only the registered one clears the registration";
    scene.Destroy(second.GetSceneObject());
    scene.Frame(0);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST(ListExtensions, RandomElementsAreDistinctAndBounded)
{
    Tarvik::Testing::TestServices services;
    struct Case
    {
        int total, count;
        std::size_t expectedSize;
    };
    // The size is the count held between 0 and the total: 5 out of 3 gives 3, and -2 gives none.
    // An empty total gives an empty result as well.
    for (const Case& c : {Case{3, 5, 3}, Case{10, 0, 0}, Case{10, -2, 0}, Case{0, 4, 0}, Case{30, 9, 9}})
    {
        const auto picked = ListExtensions::GetRandomElements(c.total, c.count);
        EXPECT_EQ(picked.size(), c.expectedSize) << c.total << ", " << c.count;
        const std::set<int> distinct(picked.begin(), picked.end());
        EXPECT_EQ(distinct.size(), picked.size());
        for (int index : picked)
        {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, c.total);
        }
    }
    auto all = ListExtensions::GetRandomElements(3, 5);
    // The order is random, so it is sorted before being compared; asking for more than there is
    // has to yield every index once.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2}));
}

TEST(ListExtensions, ShuffleKeepsTheElementsAndRepeatsWithTheSeed)
{
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    {
        // Each shuffle gets fresh services with the same seed, and the block ends the first set
        // before the second begins. Both therefore start from the same random state, which is what
        // makes the orders equal.
        Tarvik::Testing::TestServices services{99};
        ListExtensions::Shuffle(a);
    }
    {
        Tarvik::Testing::TestServices services{99};
        ListExtensions::Shuffle(b);
    }
    EXPECT_EQ(a, b);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SceneExtensions, BounceFollowsTheCurveAndEndsOnItsLastValue)
{
    Engine::Scene scene;
    auto& host = scene.CreateObject("Button").AddComponent<Host>();
    Engine::Transform& button = host.GetTransform();
    const Engine::AnimationCurve curve({{0.0f, 1.0f, 0, 0}, {0.15f, 1.2f, 0, 0}, {0.3f, 1.0f, 0, 0}});
    host.StartRoutine(SceneExtensions::Bounce(&button, curve));
    float largest = 0;
    // The curve ends at 0.3 s, so 20 frames of 0.02 s run past it and the routine can finish.
    // Frames fall on 0.14 and 0.16 rather than on the peak at 0.15, hence the tolerance on the
    // largest scale.
    for (int i = 0; i < 20; ++i) // 0.4 s
    {
        scene.Frame(0.02f);
        largest = std::max(largest, button.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    EXPECT_EQ(button.LocalScale(), Engine::Vec3(1));
    EXPECT_EQ(scene.GetScheduler().RunningCount(), 0u);
}

TEST(SceneExtensions, LayerReachesInactiveDescendantsAndAlphaIsReplaced)
{
    Engine::Scene scene;
    Engine::SceneObject& root = scene.CreateObject("Cell");
    Engine::SceneObject& hidden = scene.CreateObject("Preview", &root.GetTransform());
    hidden.SetActive(false);
    Engine::SceneObject& deep = scene.CreateObject("Wheel", &hidden.GetTransform());
    // The wheel hangs below an inactive object, so a walk that skips inactive children would never
    // reach it.
    SceneExtensions::SetLayerRecursively(root.GetTransform(), 5);
    EXPECT_EQ(deep.Layer(), 5);
    EXPECT_EQ(root.Layer(), 5);

    const Engine::Color c = SceneExtensions::GetWithTransparent({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f);
    EXPECT_EQ(c, Engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(SceneExtensions, SafeAreaAnchorsFollowTheDisplay)
{
    Engine::Scene scene;
    Engine::Display display;
    // A 1000 x 2000 screen with a 100-unit notch at the top and a 50-unit bar at the bottom.
    display.SetForTests({1000, 2000}, 0, Engine::DisplayRect{0, 100, 1000, 1850});
    scene.SetService<Engine::Display>(&display);
    auto& rect = scene.CreateObject("GameScreen").AddComponent<Engine::UI::RectTransform>();
    SceneExtensions::ApplySafeArea(rect);
    // The display rectangle counts from the top and anchors from the bottom. It starts at 100 and
    // is 1850 high, so it ends at 1950 and leaves 50 below: the anchors are 50 / 2000 = 0.025 and
    // (2000 - 100) / 2000 = 0.95.
    EXPECT_NEAR(rect.AnchorMin().y, 50.0f / 2000.0f, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().y, 1900.0f / 2000.0f, 1e-6f);
    EXPECT_EQ(rect.AnchorMin().x, 0.0f);
    EXPECT_EQ(rect.AnchorMax().x, 1.0f);
}

TEST(DebugArrow, HeadLinesPointBackAtTheHeadAngle)
{
    const DebugArrow arrow = DebugArrow::Make(Engine::Vec3(0), Engine::Vec3(0, 0, 2));
    EXPECT_EQ(arrow.shaftEnd, Engine::Vec3(0, 0, 2));
    const Engine::Vec3 right = arrow.rightHeadEnd - arrow.shaftEnd;
    EXPECT_NEAR(glm::length(right), 0.25f, 1e-5f);
    // The angle is taken from straight back along the shaft, which runs towards +z, so a head line
    // pointing forwards would give far more than 20 degrees.
    EXPECT_NEAR(Engine::Math::Angle(right, Engine::Vec3(0, 0, -1)), 20.0f, 1e-3f);
}

} // namespace
} // namespace Tarvik::Common
