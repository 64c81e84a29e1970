#pragma once
// The catalogue of everything a car can look like (skins, premium cars, trails, the event car), the car
// templates and effects, and the driving numbers.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "game/Common/Attributes/LayerAttribute.h"
#include "game/Configuration/CarSkinsConfig.h"
#include "game/Configuration/ConfigField.h"
#include "game/Configuration/PremiumCarInfo.h"
#include "game/Configuration/TrailConfigObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// Receives an error report (key, message) from a catalogue lookup that had to fall back.
using ErrorReporter = std::function<void(const std::string& key, const std::string& message)>;

/// Where the catalogue lookups of a run send their error reports; the app's wiring owns one and
/// installs it (Engine::Installed<CatalogueErrorReports>).
struct CatalogueErrorReports
{
    ErrorReporter reporter; ///< null: a "[Analytics]" error line
};

/// The cars record.
class CarsConfig
{
public:
    /// Largest driving force a file may hold (the jump and the knock-back are pushes, IMPULSE): fifty times
    /// the shipped one; beyond it a car leaves the field in one step and the physics loses track of it.
    static constexpr float MAX_FORCE = FORCE.max; ///< world units of force (mass 1)
    /// Largest speed cap a file may hold: a car crosses the shipped field in under a second.
    static constexpr float MAX_VELOCITY = 100.0f; ///< world units per second
    /// Name of the player's car template.
    const std::string& CarPrefab() const { return carPrefab; }
    /// Name of a new player's skin template.
    const std::string& DefaultPlayerSkin() const { return defaultPlayerSkin; }
    /// The usual skins (those of the skins record).
    const std::vector<CarSkinConfigObject>& UsualSkins() const { return skinsConfig->Configs(); }
    /// The premium cars.
    const std::vector<PremiumCarInfo>& PremiumCars() const { return premiumCars; }
    /// Name of the bot car template.
    const std::string& BotCarPrefab() const { return botCarPrefab; }
    /// Largest turn rate, degrees per steering call (one call per physics step).
    float Yaw() const { return yaw; }
    /// Interpolation factor towards the steered turn rate per call, 0..1.
    float YawAcceleration() const { return yawAcceleration; }
    /// Interpolation factor towards no turn per call without steering, 0..1.
    float YawDeceleration() const { return yawDeceleration; }
    /// Body roll per steering call, degrees.
    float Roll() const { return roll; }
    /// Steering below this magnitude lets the roll decay, 0..1.
    float RollDeadZone() const { return rollDeadZone; }
    /// Interpolation factor of the roll back to level, 0..1.
    float RollDeceleration() const { return rollDeceleration; }
    /// Largest body roll, degrees.
    float MaxAllowedRoll() const { return maxAllowedRoll; }
    /// Largest steering angle of the front wheels, degrees.
    float WheelsMaxAngle() const { return wheelsMaxAngle; }
    /// Driving force along the car's forward axis.
    float Force() const { return force; }
    /// Speed cap, world units per second (named as the game has always spelled it).
    float MAXVelocity() const { return maxVelocity; }
    /// Shortest time between two jumps, seconds.
    float MinJumpInterval() const { return minJumpInterval; }
    /// Impulse on car-to-car contact.
    float CollisionForce() const { return collisionForce; }
    /// Lateral drag factor, force per unit of sideways speed.
    float SideDrag() const { return sideDrag; }
    /// How much sideways speed reduces grip.
    float DriftSlowdown() const { return driftSlowdown; }
    /// Physics layer of cars.
    Common::Attributes::LayerNumber CarLayer() const { return carLayer; }
    /// Name of the jump effect template.
    const std::string& JumpEffect() const { return jumpEffect; }
    /// Name of the fall-out effect template.
    const std::string& FallOutEffect() const { return fallOutEffect; }
    /// Name of the win effect template.
    const std::string& WinEffect() const { return winEffect; }
    /// Speed factor over the store's drifting show (normalised 0..1).
    const Engine::AnimationCurve& SteeringCarAnimation() const { return steeringCarAnimation; }
    /// Trail of a new player and fallback trail.
    const TrailConfigObject& DefaultTrail() const { return defaultTrail; }
    /// The trails in catalogue order.
    const std::vector<TrailConfigObject>& Trails() const { return trails; }
    /// Pause between two steering vibrations, seconds.
    float DriftVibrationPause() const { return driftVibrationPause; }
    /// Steering magnitude above which the player's car vibrates, 0..1.
    float MinTurnOffsetForVibration() const { return minTurnOffsetForVibration; }
    /// Wins needed to win the car event's car.
    std::int32_t EventWinsCount() const { return eventWinsCount; }
    /// Wins the car event counter starts from.
    std::int32_t EventStartingWinsCount() const { return eventStartingWinsCount; }
    /// Name of the car event's car template.
    const std::string& RewardedCar() const { return rewardedCar; }
    /// Format of the car event description; {0} stands for EventWinsCount().
    const std::string& DescriptionText() const { return descriptionText; }

    /// MAXVelocity() squared.
    float MaxVelocitySqr() const { return maxVelocity * maxVelocity; }
    /// The jump impulse as a vector: straight up x the jump force.
    Engine::Vec3 JumpForce() const { return Engine::Math::UP * jumpForce; }

    /// The skin template name for a skin name: the event car, else the first usual skin of that name, else
    /// the first premium car of that name, else (after an error report under "GetCarSkin") the first usual
    /// skin. std::invalid_argument when a list is empty (the event car is found even then).
    const std::string& GetCarSkin(const std::string& carName) const;
    /// The entry of Trails() that is this very record, else (after an error report under "GetCarTrails")
    /// the first trail. std::invalid_argument when Trails() is empty.
    const TrailConfigObject& GetCarTrails(const TrailConfigObject& trailConfig) const;
    /// A skin template name drawn uniformly over the usual skins and the premium cars, on the shared random
    /// source; std::invalid_argument when both lists are empty.
    const std::string& GetRandomCarSkin() const;

    /// Where the lookups send their error reports, in the installed CatalogueErrorReports; null
    /// restores the default, a "[Analytics]" error line.
    static void SetErrorReporter(ErrorReporter reporter);

    /// Data-tool check (never run by the game), in order: every usual skin, then every premium car, must
    /// name a skin whose template has a body mesh (NotSupportedError for the first that does not); then
    /// every premium background with alpha below 1 is made opaque, with a log line.
    void OnValidate(const std::function<bool(const std::string& skinName)>& hasBodyMesh);

private:
    friend class ConfigReader;
    static void ReportError(const std::string& key, const std::string& message);

    std::string carPrefab;
    std::string defaultPlayerSkin;
    std::shared_ptr<const CarSkinsConfig> skinsConfig = std::make_shared<const CarSkinsConfig>();
    std::vector<PremiumCarInfo> premiumCars;
    std::string botCarPrefab;
    float yaw = 0.0f;
    float yawAcceleration = 0.0f;
    float yawDeceleration = 0.0f;
    float roll = 0.0f;
    float rollDeadZone = 0.0f;
    float rollDeceleration = 0.0f;
    float maxAllowedRoll = 0.0f;
    float wheelsMaxAngle = 0.0f;
    float force = 0.0f;
    float maxVelocity = 0.0f;
    float jumpForce = 0.0f;
    float minJumpInterval = 0.0f;
    float collisionForce = 0.0f;
    float sideDrag = 0.0f;
    float driftSlowdown = 0.0f;
    Common::Attributes::LayerNumber carLayer = 0;
    std::string jumpEffect;
    std::string fallOutEffect;
    std::string winEffect;
    Engine::AnimationCurve steeringCarAnimation;
    TrailConfigObject defaultTrail;
    std::vector<TrailConfigObject> trails;
    float driftVibrationPause = 0.0f;
    float minTurnOffsetForVibration = 0.0f;
    std::int32_t eventWinsCount = 0;
    std::int32_t eventStartingWinsCount = 0;
    std::string rewardedCar;
    std::string descriptionText;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("carPrefab", &CarsConfig::carPrefab, TemplateName{}),
        Field("defaultPlayerSkin", &CarsConfig::defaultPlayerSkin, TemplateName{}),
        Field("skinsConfig", &CarsConfig::skinsConfig),
        Field("premiumCars", &CarsConfig::premiumCars),
        Field("botCarPrefab", &CarsConfig::botCarPrefab, TemplateName{}),
        Field("yaw", &CarsConfig::yaw),
        Field("yawAcceleration", &CarsConfig::yawAcceleration, UnitInterval{}),
        Field("yawDeceleration", &CarsConfig::yawDeceleration, UnitInterval{}),
        Field("roll", &CarsConfig::roll),
        Field("rollDeadZone", &CarsConfig::rollDeadZone),
        Field("rollDeceleration", &CarsConfig::rollDeceleration, UnitInterval{}),
        Field("maxAllowedRoll", &CarsConfig::maxAllowedRoll),
        Field("wheelsMaxAngle", &CarsConfig::wheelsMaxAngle),
        // Grip divides by the force, and the engine sound's pitch by the squared speed cap.
        Field("force", &CarsConfig::force, Above{0.0f}, Between{0.0f, MAX_FORCE}),
        Field("maxVelocity", &CarsConfig::maxVelocity, Above{0.0f}, Between{0.0f, MAX_VELOCITY}),
        Field("jumpForce", &CarsConfig::jumpForce, IMPULSE),
        Field("minJumpInterval", &CarsConfig::minJumpInterval),
        Field("collisionForce", &CarsConfig::collisionForce, IMPULSE),
        Field("sideDrag", &CarsConfig::sideDrag),
        Field("driftSlowdown", &CarsConfig::driftSlowdown),
        Field("carLayer", &CarsConfig::carLayer, LAYER_NUMBER),
        Field("jumpEffect", &CarsConfig::jumpEffect, TemplateName{}),
        Field("fallOutEffect", &CarsConfig::fallOutEffect, TemplateName{}),
        Field("winEffect", &CarsConfig::winEffect, TemplateName{}),
        Field("steeringCarAnimation", &CarsConfig::steeringCarAnimation),
        Field("defaultTrail", &CarsConfig::defaultTrail),
        Field("trails", &CarsConfig::trails),
        Field("driftVibrationPause", &CarsConfig::driftVibrationPause),
        Field("minTurnOffsetForVibration", &CarsConfig::minTurnOffsetForVibration),
        Field("eventWinsCount", &CarsConfig::eventWinsCount, AtLeast{1}),
        Field("eventStartingWinsCount", &CarsConfig::eventStartingWinsCount, AtLeast{0}),
        Field("rewardedCar", &CarsConfig::rewardedCar, TemplateName{}),
        Field("descriptionText", &CarsConfig::descriptionText),
    };
};

} // namespace Tarvik::Configuration
