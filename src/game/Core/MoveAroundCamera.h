#pragma once
// The garage camera of the menu and the store, on the same camera as the follow camera. When the store
// opens it switches the follow camera off and flies close to the player's car along the authored curves,
// turning slightly; when the store closes it flies back and hands the camera to the follow camera again.
// Between store sections it slides the camera sideways. Flights advance in Update; slides are routines
// resumed every 0.01 seconds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class CameraConfig;
}

namespace Tarvik::Core
{

class FollowCamera;

/// The template-set values of the garage camera.
struct MoveAroundCameraFields
{
    Engine::Ref<Engine::SceneObject> followCamera; ///< the object holding the match camera's FollowCamera
    Engine::Vec3 difference{0.0f}; ///< camera offset between neighbouring store sections, world units
    float extraRotationX = -6.0f;  ///< extra pitch in the store, degrees
    float extraRotationY = -1.0f;  ///< extra yaw in the store, degrees
};

/// The garage camera component.
class MoveAroundCamera : public Engine::Component
{
public:
    /// Steps of a section slide.
    static constexpr int SLIDE_STEPS = 20;
    /// Pause between two steps of a section slide, seconds.
    static constexpr double SLIDE_STEP_PAUSE = 0.01;

    /// A garage camera with the template-set values.
    explicit MoveAroundCamera(MoveAroundCameraFields settings);

    /// Called once at start-up after the follow camera's Setup: stores the car and the record, takes the
    /// flight length from the x curve and the follow camera's DeltaAngleX.
    void Setup(Engine::Transform& targetTransform, const Configuration::CameraConfig& cameraConfig);
    /// Looks at this car from now on (the menu's new player car).
    void SetTarget(Engine::Transform& targetTransform);
    /// The store opens: switches the follow camera off and flies close to the car. False (and nothing
    /// changes) while a flight runs.
    bool GetCloser();
    /// The store closes: jumps to the near position and flies back, then enables the follow camera. False
    /// (and nothing changes) while a flight runs.
    bool MoveAway();
    /// Slides the camera to store section number coefficient in SLIDE_STEPS steps; a routine on this
    /// component, whose handle is returned.
    Engine::RoutineHandle LerpPosition(int coefficient);

    /// A flight (either way) is running.
    bool IsFlying() const { return gettingCloser || movingAway; }
    /// The flight towards the car is running.
    bool GettingCloser() const { return gettingCloser; }
    /// The flight back is running.
    bool MovingAway() const { return movingAway; }
    /// Length of a flight, seconds.
    float MotionDuration() const { return motionDuration; }
    /// Where the camera was when the store opened, world position.
    const Engine::Vec3& StartPosition() const { return startPosition; }
    /// Where the camera arrived in the store, world position.
    const Engine::Vec3& StoreStartPosition() const { return storeStartPosition; }
    /// Camera offset between neighbouring store sections, world units.
    const Engine::Vec3& Difference() const { return difference; }
    /// Current extra pitch, degrees.
    float CurrentExtraRotationX() const { return currentExtraRotationX; }
    /// Current extra yaw, degrees.
    float CurrentExtraRotationY() const { return currentExtraRotationY; }
    /// The follow camera it hands the camera back to, or null.
    Core::FollowCamera* FollowCamera() const;

protected:
    /// Update: one step of the running flight.
    void Update() override;

private:
    Engine::Vec3 MotionOffset(float time) const;
    void FaceTarget(float frameTime, float direction);
    Engine::Routine Slide(Engine::Vec3 final);

    Engine::Ref<Engine::SceneObject> followCamera;
    Engine::Vec3 difference;
    Engine::Ref<Engine::Transform> target;
    const Configuration::CameraConfig* config = nullptr;
    bool gettingCloser = false;
    bool movingAway = false;
    float motionTimer = 0.0f;
    float motionDuration = 0.0f;
    Engine::Vec3 startPosition{0.0f};
    Engine::Vec3 storeStartPosition{0.0f};
    float extraRotationX;
    float extraRotationY;
    float currentExtraRotationX = 0.0f;
    float currentExtraRotationY = 0.0f;
    float deltaAngleX = 0.0f;
};

} // namespace Tarvik::Core
