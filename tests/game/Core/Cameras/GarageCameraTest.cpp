// The garage camera: the flight to the car when the store opens, the flight back, refused requests
// during a flight, and the slides between store sections.

#include "CameraRigFixture.h"

#include "engine/core/Math.h"

namespace Tarvik::Core::Testing
{
namespace
{

using Engine::Vec3;

// Drives the garage camera through its requests and compares the rig with positions and angles
// worked out from the configured curves. An accepted request starts a flight that the scene's
// frames advance; opening takes the camera from the follow camera, and landing after the way back
// returns it. Store sections can be tested only after an arrival, because their places are
// measured from the position where the opening flight ended. Flights end on a whole frame, so the
// tolerances are written as shares of one or two frames.
class GarageCameraTest : public CameraRigTest
{
protected:
    void SetUp() override { Build(); }

    /// Opens the store and waits until the camera has arrived.
    void OpenStore()
    {
        ASSERT_TRUE(garage->GetCloser());
        FramesUntilLanded();
    }
    Vec3 ToCar() const { return glm::normalize(car->Position() - Position()); }
};

TEST_F(GarageCameraTest, OpeningTheStoreFliesAlongTheCurvesAndLooksAtTheCar)
{
    const float duration = garage->MotionDuration();
    ASSERT_GT(duration, 0.0f);
    const Vec3 viewBefore = Rig().Forward();
    const Vec3 start = Position();

    ASSERT_TRUE(garage->GetCloser());
    EXPECT_FALSE(follow->Enabled()) << "the follow camera lets go";
    EXPECT_THAT(garage->StartPosition(), NearVec(start, 1e-5f));
    scene.Frame(DT);
    // The follow camera already looks above the car by its own angle. A flight that began with no
    // extra turn would show that angle as a jump in this first frame.
    EXPECT_LT(Engine::Math::Angle(viewBefore, Rig().Forward()), 1.5f)
        << "the extra turn starts from the follow camera's view, so the flight starts without a jump";

    const Vec3 nearPosition = Camera().NearPosition();
    // Counts from 2 because one frame has already run above, which makes 15 in all.
    for (int frame = 2; frame <= 15; ++frame)
    {
        scene.Frame(DT);
    }
    const float timer = 15 * DT;
    // After 15 frames the timer is 0.3 s, but the straight part uses 0.28 s over the duration
    // while the curves are read at the full 0.3 s.
    const Vec3 expected = start + (nearPosition - start) * ((timer - DT) / duration) + Motion(timer);
    EXPECT_THAT(Position(), NearVec(expected, 1e-3f))
        << "the straight line lags one frame; the curves add on";

    const int frames = 15 + FramesUntilLanded();
    EXPECT_NEAR(frames * DT, duration, 1.01f * DT) << "the flight lasts the x curve's length";
    EXPECT_FALSE(garage->IsFlying());
    EXPECT_FALSE(follow->Enabled()) << "in the store the garage camera keeps the camera";
    EXPECT_THAT(garage->StoreStartPosition(), NearVec(Position(), 1e-6f));
    // The lagging line may end up to two frames' share short of the goal. For a flight of 2 s that
    // is 0.04 / 2, or 2% of the distance.
    EXPECT_LT(glm::distance(Position(), nearPosition),
              glm::distance(start, nearPosition) * 2 * DT / duration);

    const float extraX = garage->CurrentExtraRotationX();
    const float extraY = garage->CurrentExtraRotationY();
    // The extra pitch runs from the follow camera's angle to -6 degrees and the extra yaw from 0
    // to -1, so each may miss its end by one frame's share of its own range.
    EXPECT_NEAR(extraX, -6.0f, std::abs(-6.0f - follow->DeltaAngleX()) * DT / duration + 1e-3f);
    EXPECT_NEAR(extraY, -1.0f, DT / duration + 1e-3f);
    // For small angles, pitch and yaw combine nearly like the sides of a right triangle: 6 and 1
    // degrees give about 6.08, well within the tolerance.
    EXPECT_NEAR(Engine::Math::Angle(Rig().Forward(), ToCar()), std::hypot(extraX, extraY), 0.1f)
        << "it looks at the car, turned by the extra angles";
    EXPECT_LT(Rig().Forward().y, ToCar().y) << "a negative extra pitch looks below the car";
}

TEST_F(GarageCameraTest, ClosingTheStoreFliesBackAndHandsTheCameraToTheFollowCamera)
{
    const Vec3 start = Position();
    OpenStore();
    ASSERT_TRUE(garage->MoveAway());
    // No frame has run since the request, so MoveAway itself moves the camera. The flight back
    // therefore starts from the configured place, not from wherever the opening flight stopped.
    EXPECT_THAT(Position(), NearVec(Camera().NearPosition(), 1e-5f)) << "it jumps to the near position first";
    EXPECT_TRUE(garage->MovingAway());
    FramesUntilLanded();

    EXPECT_TRUE(follow->Enabled());
    const float duration = garage->MotionDuration();
    EXPECT_LT(glm::distance(Position(), start),
              glm::distance(start, Camera().NearPosition()) * 2 * DT / duration);
    EXPECT_NEAR(garage->CurrentExtraRotationX(), follow->DeltaAngleX(),
                std::abs(-6.0f - follow->DeltaAngleX()) * DT / duration + 1e-3f)
        << "back near the follow camera's angle, up to one frame's share";
    EXPECT_NEAR(garage->CurrentExtraRotationY(), 0.0f, DT / duration + 1e-3f);

    Frames(150);
    EXPECT_THAT(Position(), NearVec(car->TransformPoint(follow->TargetOffset()), 1e-3f))
        << "the follow camera follows again";
}

TEST_F(GarageCameraTest, RequestsDuringAFlightAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        bool closing;   ///< the running flight is the one back from the store
        bool openAgain; ///< the refused request opens (else closes)
    };
    const Case cases[] = {
        {"open while opening", false, true},
        {"close while opening", false, false},
        {"open while closing", true, true},
        {"close while closing", true, false},
    };
    // All cases share one rig, so each has to end with the follow camera in charge, or the next
    // opening would start from the wrong state.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.closing)
        {
            OpenStore();
            ASSERT_TRUE(garage->MoveAway());
        }
        else
        {
            ASSERT_TRUE(garage->GetCloser());
        }
        Frames(5);
        const Vec3 position = Position();
        const Vec3 startPosition = garage->StartPosition();
        const bool closer = garage->GettingCloser();
        EXPECT_FALSE(c.openAgain ? garage->GetCloser() : garage->MoveAway());
        EXPECT_THAT(Position(), NearVec(position, 1e-6f));
        EXPECT_THAT(garage->StartPosition(), NearVec(startPosition, 1e-6f));
        // The direction flags must survive the refusal as well: during a flight exactly one of
        // them is set, and a swap would send the camera the other way.
        EXPECT_EQ(garage->GettingCloser(), closer);
        EXPECT_EQ(garage->MovingAway(), !closer);
        FramesUntilLanded();
        // A case that was opening has now landed in the store and needs a flight back; a case that
        // was closing is already home.
        if (!c.closing)
        {
            ASSERT_TRUE(garage->MoveAway());
            FramesUntilLanded();
        }
        ASSERT_TRUE(follow->Enabled());
    }
}

TEST_F(GarageCameraTest, SectionSlidesLandOnTheSectionsPlace)
{
    OpenStore();
    const Vec3 storeStart = garage->StoreStartPosition();
    const Vec3 difference = garage->Difference();
    ASSERT_GT(glm::length(difference), 0.0f);

    const Vec3 second = storeStart + difference * 2.0f;
    Engine::RoutineHandle slide = garage->LerpPosition(2);
    // The call takes the first step itself, before a frame runs, so the camera is already a
    // twentieth of the way along.
    EXPECT_THAT(Position(), NearVec(storeStart + (second - storeStart) / 20.0f, 1e-4f))
        << "the first of 20 steps";
    // With the step taken in the call, 18 frames make 19 of the 20 steps, so the slide is still
    // running. The two frames after that cover the last step and the routine's end.
    Frames(MoveAroundCamera::SLIDE_STEPS - 2);
    EXPECT_TRUE(slide.IsRunning()) << "one step a frame";
    Frames(2);
    EXPECT_FALSE(slide.IsRunning());
    EXPECT_THAT(Position(), NearVec(second, 1e-5f)) << "the last step lands exactly";

    garage->LerpPosition(0);
    Frames(MoveAroundCamera::SLIDE_STEPS);
    EXPECT_THAT(Position(), NearVec(storeStart, 1e-5f)) << "section 0 is where the camera arrived";
}

} // namespace
} // namespace Tarvik::Core::Testing
