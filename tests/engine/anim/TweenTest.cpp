/*
 * Runs tweens by stepping a scene with a fixed frame time, so results depend on frame counts and
 * not on the clock. The first frame only starts a tween, and progress counts from the next one,
 * which is why the tests run 26 frames to reach half a second. Checks cover final values,
 * completion callbacks, killing, a destroyed target and delays. Tweens on plain variables go
 * through getter and setter lambdas.
 */
#include "engine/anim/Tween.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

// Fifty frames make one second.
constexpr float FRAME = 0.02f;

void RunFrames(Scene& scene, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        scene.Frame(FRAME);
    }
}

TEST(Tweens, MoveReachesTheTargetAndCompletesOnce)
{
    Scene scene;
    Transform& box = scene.CreateObject("Box").GetTransform();
    int completed = 0;
    Tween tween =
        Tweens::Move(box, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    RunFrames(scene, 26); // the first frame starts it, then 25 frames = 0.5 s
    EXPECT_NEAR(box.Position().x, 5.0f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    // 25 of these frames finish the move; the other five would expose a second completion call or
    // drift past the target.
    RunFrames(scene, 30);
    EXPECT_FLOAT_EQ(box.Position().x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(Tweens, KillStopsWhereItIsOrJumpsToTheEnd)
{
    Scene scene;
    Transform& a = scene.CreateObject("A").GetTransform();
    Transform& b = scene.CreateObject("B").GetTransform();
    int completed = 0;
    // Linear easing makes the stopping point predictable: halfway from scale 1 to 3 is 2.
    Tween first = Tweens::Scale(a, Vec3(3), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween second = Tweens::LocalMove(b, Vec3(0, 4, 0), 1.0f).OnComplete([&] { ++completed; });
    RunFrames(scene, 26);
    first.Kill();
    second.Kill(true);
    const Vec3 stoppedAt = a.LocalScale();
    // Runs well past the original one-second end, so a tween that was still alive would change the
    // scale.
    RunFrames(scene, 60);
    EXPECT_EQ(a.LocalScale(), stoppedAt);
    EXPECT_NEAR(stoppedAt.x, 2.0f, 1e-3f);
    EXPECT_EQ(b.LocalPosition(), Vec3(0, 4, 0));
    EXPECT_EQ(completed, 1) << "only the tween killed with complete reports completion";
}

TEST(Tweens, TargetDestroyedEndsQuietlyAndDelayWaitsBeforeReadingTheStart)
{
    Scene scene;
    SceneObject& doomed = scene.CreateObject("Doomed");
    bool completed = false;
    Tween tween = Tweens::Rotate(doomed.GetTransform(), Math::Euler(Vec3(0, 90, 0)), 0.5f)
                      .OnComplete([&] { completed = true; });
    // The target goes away before any frame runs. The handle stays usable and reports inactive,
    // and the completion callback isn't called.
    scene.Destroy(doomed);
    RunFrames(scene, 40);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());

    Transform& late = scene.CreateObject("Late").GetTransform();
    // The returned handle is dropped at once, yet the tween keeps running.
    Tweens::Move(late, Vec3(0, 0, 2), 0.2f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunFrames(scene, 10);
    late.SetPosition(Vec3(0, 0, 1)); // moved by someone else during the delay
    RunFrames(scene, 16);            // 1 frame to begin, 25 frames of delay: starts from z = 1
    EXPECT_NEAR(late.Position().z, 1.0f, 1e-3f);
    RunFrames(scene, 5); // half of 0.2 s
    // Half of the way from 1 to 2 is 1.5; a start read at creation, z = 0, would give 1.0.
    EXPECT_NEAR(late.Position().z, 1.5f, 1e-3f);
}

TEST(Tweens, ColourAndFloatTweensUseAccessors)
{
    Scene scene;
    Color colour = Color::White();
    float value = 0;
    // There is no Transform to supply a scene, so it is passed in. The lambdas capture locals by
    // reference, which must outlive the frames that run them.
    Tweens::ColorTo(
        scene, [&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 1, 1, 0), 0.1f)
        .SetEase(Ease::Linear);
    Tweens::FloatTo(
        scene, [&] { return value; }, [&](float v) { value = v; }, 8.0f, 0.0f);
    RunFrames(scene, 10);
    EXPECT_FLOAT_EQ(colour.a, 0.0f);
    EXPECT_FLOAT_EQ(value, 8.0f) << "a zero-length tween jumps to its end";
}

} // namespace
} // namespace Engine
