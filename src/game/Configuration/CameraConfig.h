#pragma once
// The match camera's smoothing and chase, and the garage camera's flight curves.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "game/Configuration/ConfigField.h"

#include <tuple>

namespace Tarvik::Configuration
{

/// The cameras record, shared by the follow camera and the garage camera.
class CameraConfig
{
public:
    /// Position smoothing rate of the follow camera, per second.
    float CameraStickiness() const { return cameraStickiness; }
    /// Position factor over time (seconds) during a change of target; its last key's time is the chase
    /// length.
    const Engine::AnimationCurve& CameraChasingCurve() const { return cameraChasingCurve; }
    /// Rotation smoothing factor per physics step, 0..1.
    float CameraRotationStickiness() const { return cameraRotationStickiness; }
    /// Rotation smoothing scale during a chase.
    float CameraChasingRotationStickiness() const { return cameraChasingRotationStickiness; }
    /// Height added to the car's position to get the look-at point, world units.
    float CameraAdditionalVerticalRotation() const { return cameraAdditionalVerticalRotation; }
    /// Time the camera holds still after the player is out, seconds.
    float CameraMoveToNewTargetDelay() const { return cameraMoveToNewTargetDelay; }
    /// World height below which the follow camera never goes; while its place behind the car lies lower (the
    /// car is falling) it holds still and only turns to watch the drop, world units.
    float CameraMinHeight() const { return cameraMinHeight; }
    /// World height below which the follow camera does not look: a car dropping deeper is watched down to
    /// here, then the camera keeps looking at the spot where it went, so the shot shows the hole and the
    /// field around it rather than a close-up of the tiles under the camera, world units.
    float CameraMinLookHeight() const { return cameraMinLookHeight; }
    /// Where the garage camera stands in the store, world position.
    const Engine::Vec3& NearPosition() const { return nearPosition; }
    /// Extra x offset over time (seconds) of the garage camera's flight, world units.
    const Engine::AnimationCurve& XMotionCurve() const { return xMotionCurve; }
    /// Extra y offset over time (seconds) of the garage camera's flight, world units.
    const Engine::AnimationCurve& YMotionCurve() const { return yMotionCurve; }
    /// Extra z offset over time (seconds) of the garage camera's flight, world units.
    const Engine::AnimationCurve& ZMotionCurve() const { return zMotionCurve; }
    /// Length of the garage camera's flight: the time of the last key of XMotionCurve(), seconds.
    float StoreCameraMotionDuration() const { return xMotionCurve.LastKeyTime(); }
    /// How fast the menu's car turns on its stand while the menu shows it, degrees per second.
    float MenuCarTurnSpeed() const { return menuCarTurnSpeed; }

private:
    friend class ConfigReader;
    float cameraStickiness = 0.0f;
    Engine::AnimationCurve cameraChasingCurve;
    float cameraRotationStickiness = 0.0f;
    float cameraChasingRotationStickiness = 0.0f;
    float cameraAdditionalVerticalRotation = 0.0f;
    float cameraMoveToNewTargetDelay = 0.0f;
    float cameraMinHeight = -1e9f;
    float cameraMinLookHeight = -1e9f;
    Engine::Vec3 nearPosition{0.0f};
    Engine::AnimationCurve xMotionCurve;
    Engine::AnimationCurve yMotionCurve;
    Engine::AnimationCurve zMotionCurve;
    float menuCarTurnSpeed = 0.0f;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("cameraStickiness", &CameraConfig::cameraStickiness),
        Field("cameraChasingCurve", &CameraConfig::cameraChasingCurve),
        Field("cameraRotationStickiness", &CameraConfig::cameraRotationStickiness),
        Field("cameraChasingRotationStickiness", &CameraConfig::cameraChasingRotationStickiness),
        Field("cameraAdditionalVerticalRotation", &CameraConfig::cameraAdditionalVerticalRotation),
        Field("cameraMoveToNewTargetDelay", &CameraConfig::cameraMoveToNewTargetDelay),
        Field("cameraMinHeight", &CameraConfig::cameraMinHeight),
        Field("cameraMinLookHeight", &CameraConfig::cameraMinLookHeight),
        Field("nearPosition", &CameraConfig::nearPosition),
        // The garage flight divides by the last key time of this curve.
        Field("xMotionCurve", &CameraConfig::xMotionCurve, EndsAfterStart{}),
        Field("yMotionCurve", &CameraConfig::yMotionCurve),
        Field("zMotionCurve", &CameraConfig::zMotionCurve),
        Field("menuCarTurnSpeed", &CameraConfig::menuCarTurnSpeed),
    };
};

} // namespace Tarvik::Configuration
