#pragma once
// The rocket booster: the launcher, its timing, and how the rockets fly and hit.

#include "game/Configuration/ConfigField.h"
#include "game/Configuration/PickUpConfig.h"

#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// Settings of the rocket booster.
class RocketLauncherConfig : public PickUpConfig
{
public:
    /// Shortest and longest pause between shots and of a slot's reload a file may hold, seconds: 0.1 is
    /// five physics steps, so a launcher fires at most ten rockets a second.
    static constexpr Between ROCKET_PAUSE{0.1f, 60.0f};
    /// Fastest rocket a file may hold, world units per second: one unit a physics step, less than a car's
    /// length, so a rocket cannot pass through a car between two steps.
    static constexpr float MAX_ROCKET_SPEED = 50.0f;
    /// Longest life of a rocket a file may hold, seconds: a rocket that missed is an object until then.
    static constexpr float MAX_ROCKET_LIFETIME = 30.0f;
    /// Name of the launcher template mounted on the car.
    const std::string& RocketLauncher() const { return rocketLauncher; }
    /// Fire straight ahead without a target instead of waiting for one.
    bool ShootWithoutFindTarget() const { return shootWithoutFindTarget; }
    /// Half-angle of the targeting cone, degrees.
    float RocketAutoTargetWatchingAngle() const { return rocketAutoTargetWatchingAngle; }
    /// Time between two launches, seconds.
    float RocketShotTimeout() const { return rocketShotTimeout; }
    /// Time a slot needs to reload, seconds.
    float RocketReloadTime() const { return rocketReloadTime; }
    /// Name of the effect template played at a slot shortly before its rocket reappears.
    const std::string& PrefabRocketSpawnVFX() const { return prefabRocketSpawnVFX; }
    /// How long before the end of a reload that effect starts, seconds.
    float DelayBeforeRocketSpawn() const { return delayBeforeRocketSpawn; }
    /// Name of the rocket template.
    const std::string& RocketPrefab() const { return rocketPrefab; }
    /// Homing rate, interpolation factor per second.
    float RocketRotationSpeed() const { return rocketRotationSpeed; }
    /// Flight speed, world units per second.
    float RocketSpeed() const { return rocketSpeed; }
    /// Rocket lifetime after launch, seconds.
    float RocketDestructionTime() const { return rocketDestructionTime; }
    /// Horizontal impulse on the car hit.
    float ForcePushRocketHit() const { return forcePushRocketHit; }
    /// Vertical impulse on the car hit.
    float HeightJumpRocketHit() const { return heightJumpRocketHit; }
    /// Lowest height a flying rocket may have, world units.
    float RocketFlingYMin() const { return rocketFlingYMin; }

private:
    friend class ConfigReader;
    std::string rocketLauncher;
    bool shootWithoutFindTarget = false;
    float rocketAutoTargetWatchingAngle = 0.0f;
    float rocketShotTimeout = 0.0f;
    float rocketReloadTime = 0.0f;
    std::string prefabRocketSpawnVFX;
    float delayBeforeRocketSpawn = 0.0f;
    std::string rocketPrefab;
    float rocketRotationSpeed = 0.0f;
    float rocketSpeed = 0.0f;
    float rocketDestructionTime = 0.0f;
    float forcePushRocketHit = 0.0f;
    float heightJumpRocketHit = 0.0f;
    float rocketFlingYMin = 0.0f;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("rocketLauncher", &RocketLauncherConfig::rocketLauncher, TemplateName{}),
        Field("shootWithoutFindTarget", &RocketLauncherConfig::shootWithoutFindTarget),
        Field("rocketAutoTargetWatchingAngle", &RocketLauncherConfig::rocketAutoTargetWatchingAngle),
        Field("rocketShotTimeout", &RocketLauncherConfig::rocketShotTimeout, ROCKET_PAUSE),
        Field("rocketReloadTime", &RocketLauncherConfig::rocketReloadTime, ROCKET_PAUSE),
        Field("prefabRocketSpawnVFX", &RocketLauncherConfig::prefabRocketSpawnVFX, TemplateName{}),
        Field("delayBeforeRocketSpawn", &RocketLauncherConfig::delayBeforeRocketSpawn),
        Field("rocketPrefab", &RocketLauncherConfig::rocketPrefab, TemplateName{}),
        Field("rocketRotationSpeed", &RocketLauncherConfig::rocketRotationSpeed),
        Field("rocketSpeed", &RocketLauncherConfig::rocketSpeed, Between{0.0f, MAX_ROCKET_SPEED}),
        Field("rocketDestructionTime", &RocketLauncherConfig::rocketDestructionTime,
              Between{0.0f, MAX_ROCKET_LIFETIME}),
        Field("forcePushRocketHit", &RocketLauncherConfig::forcePushRocketHit, IMPULSE),
        Field("heightJumpRocketHit", &RocketLauncherConfig::heightJumpRocketHit, IMPULSE),
        Field("rocketFlingYMin", &RocketLauncherConfig::rocketFlingYMin),
    };
};

} // namespace Tarvik::Configuration
