#pragma once
// The match camera: keeps a fixed offset in the followed car's own frame, smoothly, and looks at a point
// above the car. When the player is out it holds still, then flies over to a bot the match controller
// names, and follows that bot. It moves its own transform every physics step.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tarvik::Configuration
{
class CameraConfig;
}

namespace Tarvik::Core
{

class FollowCamera : public Engine::Component
{
public:
    /// Raised when the camera wants a new bot to follow (in the routine phase of a frame).
    Engine::Event<> AskForNewBotTarget;

    /// Called once at start-up, after the player's car became the target: the camera's position as
    /// placed becomes the offset in the target's frame; the camera moves to that place behind the target
    /// and one follow step turns it; DeltaAngleX is measured.
    void Setup(const Configuration::CameraConfig& config);
    /// Follows this car from now on (a change of target under way is dropped).
    void SetTarget(Engine::Transform& car);
    /// Holds still for the configured delay, then asks for a bot to follow (the player's car is out).
    void StayBeforeChasing();
    /// Follows newTarget, flying over along the chase curve; a running chase continues towards it.
    void ChaseBotTarget(Engine::Transform& newTarget);
    /// Stops a chase that was started and resumes normal following; nothing before the first chase.
    void StopChasingTarget();
    /// Whether the camera follows this transform.
    bool IsCurrentTarget(const Engine::Transform& carTransform) const;

    /// Degrees between the camera's forward axis and the direction to the target, measured at set-up.
    float DeltaAngleX() const { return deltaAngleX; }
    /// Sets DeltaAngleX, degrees.
    void SetDeltaAngleX(float value) { deltaAngleX = value; }
    /// The followed transform, or null.
    Engine::Transform* Target() const { return targetTransform.Get(); }
    /// The offset in the target's local frame.
    const Engine::Vec3& TargetOffset() const { return targetOffset; }
    /// A change of target is under way; normal following is suspended.
    bool MoveToNewTargetInProgress() const { return moveToNewTargetInProgress; }

protected:
    /// FixedUpdate: one follow step.
    void FixedUpdate() override;

private:
    void FollowStep(float stepLength);
    Engine::Vec3 Destination(const Engine::Transform& target) const;
    /// The position raised to the configured least height.
    Engine::Vec3 AboveFloor(Engine::Vec3 position) const;
    Engine::Quat LookAtTarget(const Engine::Transform& target) const;
    Engine::Routine WaitThenAsk();
    Engine::Routine Chase();

    Engine::Ref<Engine::Transform> targetTransform;
    const Configuration::CameraConfig* config = nullptr;
    Engine::Vec3 targetOffset{0};
    bool moveToNewTargetInProgress = false;
    Engine::RoutineHandle chasingRoutine;
    bool chaseStarted = false;
    Engine::RoutineHandle waitingRoutine;
    float deltaAngleX = 0;
};

} // namespace Tarvik::Core
