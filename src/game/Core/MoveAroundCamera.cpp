/*
 * Flies the camera between the place where it stood and the configured near position, and slides
 * it sideways in between. GetCloser and MoveAway only prepare positions and set a flag; Update
 * then moves the camera frame by frame until the shared timer passes the flight length, and clears
 * the flag. Setup has to come first, because Update does nothing without a config. The way in
 * records startPosition, which the way out returns to, and storeStartPosition, from which
 * LerpPosition measures.
 */
#include "game/Core/MoveAroundCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Configuration/CameraConfig.h"
#include "game/Core/FollowCamera.h"

#include <algorithm>

namespace Tarvik::Core
{

MoveAroundCamera::MoveAroundCamera(MoveAroundCameraFields settings)
    : followCamera(settings.followCamera), difference(settings.difference),
      extraRotationX(settings.extraRotationX), extraRotationY(settings.extraRotationY)
{
}

Core::FollowCamera* MoveAroundCamera::FollowCamera() const
{
    // Looked up when asked: the follow camera may be built after this component from the same template.
    Engine::SceneObject* object = followCamera.Get();
    return object ? object->GetComponent<Core::FollowCamera>() : nullptr;
}

void MoveAroundCamera::Setup(Engine::Transform& targetTransform,
                             const Configuration::CameraConfig& cameraConfig)
{
    target = &targetTransform;
    config = &cameraConfig;
    motionDuration = cameraConfig.XMotionCurve().LastKeyTime();
    const Core::FollowCamera* follow = FollowCamera();
    deltaAngleX = follow ? follow->DeltaAngleX() : 0.0f;
    // The extra pitch starts at the follow camera's angle and moves to extraRotationX: from a
    // DeltaAngleX of 10 to an extraRotationX of -6 it changes by -16 degrees over the flight.
    currentExtraRotationX = deltaAngleX;
}

void MoveAroundCamera::SetTarget(Engine::Transform& targetTransform)
{
    target = &targetTransform;
}

bool MoveAroundCamera::GetCloser()
{
    if (IsFlying())
    {
        return false;
    }
    if (Core::FollowCamera* follow = FollowCamera())
    {
        follow->SetEnabled(false);
    }
    gettingCloser = true;
    startPosition = GetTransform().Position();
    return true;
}

bool MoveAroundCamera::MoveAway()
{
    if (IsFlying())
    {
        return false;
    }
    if (config)
    {
        // Slides may have left the camera off to the side, while the way out is computed from the
        // near position.
        GetTransform().SetPosition(config->NearPosition());
    }
    movingAway = true;
    return true;
}

Engine::RoutineHandle MoveAroundCamera::LerpPosition(int coefficient)
{
    // Measured from the arrival point, not the current position, so calls do not add up: with a
    // difference of (3, 0, 0), coefficient 2 ends 6 units away and 0 goes back.
    return StartRoutine(Slide(storeStartPosition + difference * static_cast<float>(coefficient)));
}

void MoveAroundCamera::Update()
{
    if (!IsFlying() || config == nullptr)
    {
        return;
    }
    const float frameTime = GetTime().DeltaTime();
    const float oldTimer = motionTimer;
    motionTimer += frameTime;
    // A zero-length flight would divide by zero: it counts as finished from the start.
    const float progress = motionDuration > 0.0f ? std::clamp(oldTimer / motionDuration, 0.0f, 1.0f) : 1.0f;
    const Engine::Vec3& nearPosition = config->NearPosition();
    Engine::Transform& self = GetTransform();
    if (gettingCloser)
    {
        self.SetPosition(startPosition + (nearPosition - startPosition) * progress +
                         MotionOffset(motionTimer));
        FaceTarget(frameTime, 1.0f);
    }
    else
    {
        // Reads the curves backwards, from the flight length towards 0, to retrace the offsets of
        // the way in.
        self.SetPosition(nearPosition + (startPosition - nearPosition) * progress +
                         MotionOffset(motionDuration - motionTimer));
        FaceTarget(frameTime, -1.0f);
    }
    if (motionTimer <= motionDuration)
    {
        return;
    }
    motionTimer = 0.0f;
    if (gettingCloser)
    {
        gettingCloser = false;
        storeStartPosition = self.Position();
    }
    else
    {
        movingAway = false;
        if (Core::FollowCamera* follow = FollowCamera())
        {
            follow->SetEnabled(true);
        }
    }
}

Engine::Vec3 MoveAroundCamera::MotionOffset(float time) const
{
    return Engine::Vec3(config->XMotionCurve().Evaluate(time), config->YMotionCurve().Evaluate(time),
                        config->ZMotionCurve().Evaluate(time));
}

void MoveAroundCamera::FaceTarget(float frameTime, float direction)
{
    // The extra turn grows on the way in and shrinks on the way out by the same share per second, so a
    // full open and close ends where it began.
    const float share = motionDuration > 0.0f ? frameTime / motionDuration : 1.0f;
    currentExtraRotationX += direction * (extraRotationX - deltaAngleX) * share;
    currentExtraRotationY += direction * extraRotationY * share;
    const Engine::Transform* car = target.Get();
    if (car == nullptr)
    {
        return;
    }
    Engine::Transform& self = GetTransform();
    // LookAt sets the rotation afresh, so the whole accumulated turn has to be applied after it in
    // each frame.
    self.LookAt(*car);
    self.Rotate(-Engine::Math::RIGHT, currentExtraRotationX);
    self.Rotate(Engine::Math::UP, currentExtraRotationY);
}

// Each step covers step/20 of the distance still left: 1/20 first, then 2/20 of the remaining 95%,
// which leaves 85.5%. Step 20 takes all the rest, so the slide ends on final. The target is passed
// by value because the routine outlives the caller's temporary.
Engine::Routine MoveAroundCamera::Slide(Engine::Vec3 final)
{
    for (int step = 1; step <= SLIDE_STEPS; ++step)
    {
        Engine::Transform& self = GetTransform();
        const Engine::Vec3 position = self.Position();
        self.SetPosition(position + (final - position) * (static_cast<float>(step) / SLIDE_STEPS));
        if (step < SLIDE_STEPS)
        {
            co_await Engine::WaitSeconds(SLIDE_STEP_PAUSE);
        }
    }
}

} // namespace Tarvik::Core
