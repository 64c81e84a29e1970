#pragma once
// Trampolines: how many stand on the field and where, the forces they apply and the car's flight pose.

#include "engine/anim/AnimationCurve.h"
#include "game/Configuration/ConfigField.h"
#include "game/Configuration/TrampolinePosition.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Tarvik::Configuration
{

/// The trampolines record, held by GameFieldConfig::Trampolines().
class TrampolinesConfig
{
public:
    /// Most entries TrampolinePositions() may hold (an entry's Id is 8-bit).
    static constexpr std::size_t MAX_TRAMPOLINE_POSITIONS = 255;

    /// Trampolines per field.
    std::int32_t MaxTrampolinesAmount() const { return maxTrampolinesAmount; }
    /// Candidate spots, each Id equal to its index.
    const std::vector<TrampolinePosition>& TrampolinePositions() const { return trampolinePositions; }
    /// Duration of the landing shock wave, seconds.
    float ShockWaveTime() const { return shockWaveTime; }
    /// Final radius of the shock wave, world units.
    float ShockWaveRadius() const { return shockWaveRadius; }
    /// Impulse the shock wave gives a car it reaches.
    float ShockWaveHitPower() const { return shockWaveHitPower; }
    /// Impulse from bumping into a trampoline's body.
    float BumpForce() const { return bumpForce; }
    /// Impulse from the ramp along the trampoline's forward direction.
    float AccelerationForce() const { return accelerationForce; }
    /// How far the car's body is raised during a flight, world units.
    float JumpViewRootPositionY() const { return jumpViewRootPositionY; }
    /// Largest tilt of the car's body during a flight, degrees.
    float JumpViewRootAngle() const { return jumpViewRootAngle; }
    /// Time to blend the flight tilt in, seconds.
    float JumpBeginRotationDuration() const { return jumpBeginRotationDuration; }
    /// Time to level the body out after a flight, seconds.
    float JumpCompleteRotationDuration() const { return jumpCompleteRotationDuration; }
    /// Easing of the levelling rotation over normalised time 0..1.
    const Engine::AnimationCurve& LevelingCurve() const { return levelingCurve; }
    /// A tile must stand more than this above a launched car to throw it back, world units.
    float MinHexagonOffsetForHitDetection() const { return minHexagonOffsetForHitDetection; }
    /// Impulse of the rebound from a higher tile.
    float ReboundForce() const { return reboundForce; }
    /// Upward share of the rebound direction.
    float ReboundJumpHeight() const { return reboundJumpHeight; }
    /// Name of the trampoline template.
    const std::string& TrampolinePrefab() const { return trampolinePrefab; }
    /// Name of the shock-wave template.
    const std::string& ShockWavePrefab() const { return shockWavePrefab; }

private:
    friend class ConfigReader;
    std::int32_t maxTrampolinesAmount = 0;
    std::vector<TrampolinePosition> trampolinePositions;
    float shockWaveTime = 0.0f;
    float shockWaveRadius = 0.0f;
    float shockWaveHitPower = 0.0f;
    float bumpForce = 0.0f;
    float accelerationForce = 0.0f;
    float jumpViewRootPositionY = 0.0f;
    float jumpViewRootAngle = 0.0f;
    float jumpBeginRotationDuration = 0.0f;
    float jumpCompleteRotationDuration = 0.0f;
    Engine::AnimationCurve levelingCurve;
    float minHexagonOffsetForHitDetection = 0.0f;
    float reboundForce = 0.0f;
    float reboundJumpHeight = 0.0f;
    std::string trampolinePrefab;
    std::string shockWavePrefab;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("maxTrampolinesAmount", &TrampolinesConfig::maxTrampolinesAmount, InRange{0, 64}),
        Field("trampolinePositions", &TrampolinesConfig::trampolinePositions,
              AtMost{MAX_TRAMPOLINE_POSITIONS}, NumberedBy{&TrampolinePosition::id}),
        Field("shockWaveTime", &TrampolinesConfig::shockWaveTime),
        Field("shockWaveRadius", &TrampolinesConfig::shockWaveRadius),
        Field("shockWaveHitPower", &TrampolinesConfig::shockWaveHitPower, IMPULSE),
        Field("bumpForce", &TrampolinesConfig::bumpForce, IMPULSE),
        Field("accelerationForce", &TrampolinesConfig::accelerationForce, IMPULSE),
        Field("jumpViewRootPositionY", &TrampolinesConfig::jumpViewRootPositionY),
        Field("jumpViewRootAngle", &TrampolinesConfig::jumpViewRootAngle),
        Field("jumpBeginRotationDuration", &TrampolinesConfig::jumpBeginRotationDuration, Above{0.0f}),
        Field("jumpCompleteRotationDuration", &TrampolinesConfig::jumpCompleteRotationDuration),
        Field("levelingCurve", &TrampolinesConfig::levelingCurve),
        Field("minHexagonOffsetForHitDetection", &TrampolinesConfig::minHexagonOffsetForHitDetection),
        Field("reboundForce", &TrampolinesConfig::reboundForce, IMPULSE),
        Field("reboundJumpHeight", &TrampolinesConfig::reboundJumpHeight, RISE),
        Field("trampolinePrefab", &TrampolinesConfig::trampolinePrefab, TemplateName{}),
        Field("shockWavePrefab", &TrampolinesConfig::shockWavePrefab, TemplateName{}),
    };
};

} // namespace Tarvik::Configuration
