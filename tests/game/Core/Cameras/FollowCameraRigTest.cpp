// The shipped camera rig behind the menu's car: it starts in place, smooths per physics step rather than
// per frame, and a chase under way carries on towards a newly named bot.

#include "CameraRigFixture.h"

#include "engine/core/Math.h"

namespace Tarvik::Core::Testing
{
namespace
{

using Engine::Vec3;

// Moves or replaces the target of the rig that the fixture has already settled, runs a known
// number of frames and compares the camera's place with one computed from the target's transform
// and the configuration. The tests go from the resting pose, through smoothing towards a shifted
// car, to the hold and chase after the car is destroyed. Build has to come first in each test,
// since it fills the pointers and the configuration the helpers read.
class FollowCameraRigTest : public CameraRigTest
{
protected:
    // The offset is in the target's own space, so it turns with the target: behind a bot facing +x
    // lies towards -x, not -z.
    Vec3 Destination(const Engine::Transform& target) const
    {
        return target.TransformPoint(follow->TargetOffset());
    }
    /// A bot standing at position, facing along +x.
    Engine::Transform& AddBot(const Vec3& position)
    {
        Engine::Transform& bot = scene.CreateObject("Bot").GetTransform();
        bot.SetPositionAndRotation(position, Engine::Math::Euler(Vec3(0, 90, 0)));
        return bot;
    }
};

TEST_F(FollowCameraRigTest, StartsInItsPlaceBehindTheCarLookingAboveIt)
{
    Build();
    EXPECT_THAT(Position(), NearVec(Destination(*car), 1e-4f));
    EXPECT_LT(follow->TargetOffset().z, 0.0f) << "behind the car";
    EXPECT_GT(follow->TargetOffset().y, 0.0f) << "above the car";
    const Vec3 lookPoint = car->Position() + Vec3(0, Camera().CameraAdditionalVerticalRotation(), 0);
    EXPECT_GT(glm::dot(Rig().Forward(), glm::normalize(lookPoint - Position())), 0.9999f);
    const float viewAngle = Engine::Math::Angle(lookPoint - Position(), car->Position() - Position());
    EXPECT_NEAR(follow->DeltaAngleX(), viewAngle, 0.5f) << "the angle the garage camera starts from";
}

TEST_F(FollowCameraRigTest, SmoothsPerPhysicsStepWhateverTheFrameLength)
{
    Build();
    car->SetPosition(car->Position() + Vec3(3, 0, 0));
    const Vec3 start = Position();
    const Vec3 destination = Destination(*car);
    scene.Frame(0.1f); // five physics steps of 0.02 s
    // A step covers this share of the gap that is left, so five steps leave (1 - share) to the
    // fifth power. With a share of 0.1 that is 0.59, and the camera has moved 0.41 of the way. A
    // single step with the whole 0.1 s would give 0.5 instead.
    const float share = std::clamp(Camera().CameraStickiness() * 0.02f, 0.0f, 1.0f);
    const float moved = 1.0f - std::pow(1.0f - share, 5.0f);
    EXPECT_THAT(Position(), NearVec(start + (destination - start) * moved, 1e-3f));
}

TEST_F(FollowCameraRigTest, AChaseUnderWayCarriesOnTowardsTheNewlyNamedBot)
{
    Build({{"CameraConfig", {{"cameraChasingCurve", {{0.0, 0.05}, {1.0, 0.3}}}}}});
    Engine::Transform& first = AddBot(Vec3(12, 1, 0));
    Engine::Transform& second = AddBot(Vec3(-12, 1, 6));
    Engine::Transform* asked = &first;
    follow->AskForNewBotTarget.Add([&] { follow->ChaseBotTarget(*asked); });
    scene.Destroy(car->GetSceneObject());
    follow->StayBeforeChasing();
    const int holdFrames = static_cast<int>(Camera().CameraMoveToNewTargetDelay() / DT);
    const Vec3 held = Position();
    // Stops two frames short of the hold's end to prove stillness; the four frames further down
    // then cross the end, which leaves room for rounding in the frame count.
    Frames(holdFrames - 2);
    EXPECT_THAT(Position(), NearVec(held, 1e-5f)) << "holds still while nobody is followed";
    Frames(4);
    ASSERT_TRUE(follow->IsCurrentTarget(first));
    ASSERT_TRUE(follow->MoveToNewTargetInProgress());

    const Vec3 before = Position();
    scene.Frame(DT);
    // Half the curve's share is demanded, so the check doesn't depend on the exact time at which
    // the curve is read. A factor of 0.06 must leave less than 97% of the gap.
    const float factor = Camera().CameraChasingCurve().Evaluate(DT);
    EXPECT_GT(glm::distance(before, Position()), 0.0f);
    EXPECT_LT(glm::distance(Position(), Destination(first)),
              glm::distance(before, Destination(first)) * (1.0f - 0.5f * factor))
        << "each frame closes the curve's share of the gap";

    // 20 frames are 0.4 s, still inside the patched curve's one second, so the second bot is named
    // in mid-chase. The next 60 frames add 1.2 s and run past the curve's end.
    Frames(20);
    follow->ChaseBotTarget(second);
    Frames(60);
    EXPECT_TRUE(follow->IsCurrentTarget(second));
    EXPECT_FALSE(follow->MoveToNewTargetInProgress()) << "the first chase ran out and handed over";
    Frames(150);
    EXPECT_THAT(Position(), NearVec(Destination(second), 1e-3f));
}

} // namespace
} // namespace Tarvik::Core::Testing
