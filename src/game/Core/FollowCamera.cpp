#include "game/Core/FollowCamera.h"

#include "engine/core/Time.h"
#include "game/Configuration/CameraConfig.h"

#include <algorithm>

namespace Tarvik::Core
{

using Engine::Math::UP;

void FollowCamera::Setup(const Configuration::CameraConfig& cameraConfig)
{
    config = &cameraConfig;
    targetOffset = GetTransform().Position();
    // The camera is placed at its offset, which is in front of a car that does not stand at the origin;
    // it starts in its place behind the car, so the view is settled from the first frame and DeltaAngleX
    // is the angle of the follow view the garage camera starts from.
    if (const Engine::Transform* target = targetTransform.Get())
    {
        GetTransform().SetPosition(Destination(*target));
    }
    FollowStep(GetTime().FixedDeltaTime());
    if (const Engine::Transform* target = targetTransform.Get())
    {
        deltaAngleX =
            Engine::Math::Angle(GetTransform().Forward(), target->Position() - GetTransform().Position());
    }
}

void FollowCamera::SetTarget(Engine::Transform& car)
{
    // A new match must start in the following state even when the last one ended while the camera
    // was holding or had nobody left to chase.
    waitingRoutine.Stop();
    chasingRoutine.Stop();
    moveToNewTargetInProgress = false;
    targetTransform = &car;
}

void FollowCamera::StayBeforeChasing()
{
    waitingRoutine.Stop();
    waitingRoutine = StartRoutine(WaitThenAsk());
}

void FollowCamera::ChaseBotTarget(Engine::Transform& newTarget)
{
    targetTransform = &newTarget;
    chasingRoutine = StartRoutine(Chase());
    chaseStarted = true;
}

void FollowCamera::StopChasingTarget()
{
    if (chaseStarted)
    {
        chasingRoutine.Stop();
        moveToNewTargetInProgress = false;
    }
}

bool FollowCamera::IsCurrentTarget(const Engine::Transform& carTransform) const
{
    return targetTransform.Get() == &carTransform;
}

void FollowCamera::FixedUpdate()
{
    FollowStep(GetTime().DeltaTime());
}

void FollowCamera::FollowStep(float stepLength)
{
    const Engine::Transform* target = targetTransform.Get();
    if (config == nullptr || target == nullptr || moveToNewTargetInProgress)
    {
        return;
    }
    Engine::Transform& self = GetTransform();
    const Engine::Vec3 position = self.Position();
    const Engine::Vec3 destination = Destination(*target);
    // A car dropping through the tiles would pull the camera down after it and over the hole; the camera
    // stays where it was when the car left the field's level and turns to watch the car drop away into the
    // depth.
    if (destination.y >= config->CameraMinHeight())
    {
        const float share = std::clamp(config->CameraStickiness() * stepLength, 0.0f, 1.0f);
        self.SetPosition(AboveFloor(position + (destination - position) * share));
    }
    self.SetRotation(
        Engine::Math::Slerp(self.Rotation(), LookAtTarget(*target), config->CameraRotationStickiness()));
}

Engine::Vec3 FollowCamera::AboveFloor(Engine::Vec3 position) const
{
    // Never below the field's level, also while it closes in on a new target.
    position.y = std::max(position.y, config->CameraMinHeight());
    return position;
}

Engine::Vec3 FollowCamera::Destination(const Engine::Transform& target) const
{
    return target.TransformPoint(targetOffset);
}

Engine::Quat FollowCamera::LookAtTarget(const Engine::Transform& target) const
{
    Engine::Vec3 point = target.Position() + Engine::Vec3(0, config->CameraAdditionalVerticalRotation(), 0);
    // Looking after a car deep below the field would tip the camera down onto the tiles under it; the
    // spot where the car went tells the story of the fall.
    point.y = std::max(point.y, config->CameraMinLookHeight());
    const Engine::Vec3 look = point - GetTransform().Position();
    return Engine::Math::LookRotation(look, UP);
}

Engine::Routine FollowCamera::WaitThenAsk()
{
    StopChasingTarget();
    co_await Engine::WaitSeconds(config ? config->CameraMoveToNewTargetDelay() : 0.0f);
    moveToNewTargetInProgress = true;
    AskForNewBotTarget.Raise();
}

Engine::Routine FollowCamera::Chase()
{
    if (!moveToNewTargetInProgress || config == nullptr)
    {
        co_return;
    }
    const Engine::AnimationCurve& curve = config->CameraChasingCurve();
    const float length = curve.LastKeyTime();
    float counter = 0;
    while (counter < length)
    {
        const Engine::Transform* target = targetTransform.Get();
        if (target == nullptr)
        {
            // The bot is gone mid-flight: hold still until someone names a new target or stops the chase.
            co_return;
        }
        Engine::Transform& self = GetTransform();
        const Engine::Vec3 position = self.Position();
        self.SetPosition(AboveFloor(position + (Destination(*target) - position) *
                                                   std::clamp(curve.Evaluate(counter), 0.0f, 1.0f)));
        counter += GetTime().DeltaTime();
        self.SetRotation(
            Engine::Math::Slerp(self.Rotation(), LookAtTarget(*target),
                                config->CameraChasingRotationStickiness() * curve.Evaluate(counter)));
        co_await Engine::NextFrame();
    }
    moveToNewTargetInProgress = false;
}

} // namespace Tarvik::Core
