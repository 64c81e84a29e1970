#pragma once
// The gloves booster: the ring of gloves around the car and the punch it gives.

#include "engine/core/Math.h"
#include "game/Configuration/ConfigField.h"
#include "game/Configuration/PickUpConfig.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Tarvik::Configuration
{

/// Settings of the gloves booster.
class GlovesConfig : public PickUpConfig
{
public:
    /// Most gloves a ring may hold: each is an object on every car that has the booster.
    static constexpr std::int32_t MAX_GLOVES = 16;
    /// Name of the template of one glove.
    const std::string& GlovePrefab() const { return glovePrefab; }
    /// First match in which gloves are offered (no behaviour reads it).
    std::int32_t GlovesBonusStartAfterMatch() const { return glovesBonusStartAfterMatch; }
    /// Number of gloves in the ring.
    std::int32_t GlovesCount() const { return glovesCount; }
    /// Ring centre in the car's local frame, world units.
    const Engine::Vec3& AuraCenterPosition() const { return auraCenterPosition; }
    /// Ring radius, world units.
    float GlovesAuraRadius() const { return glovesAuraRadius; }
    /// Ring spin, degrees per second.
    float GlovesRotationSpeed() const { return glovesRotationSpeed; }
    /// Scale of the punch impulse.
    float ForwardPunchForce() const { return forwardPunchForce; }
    /// Upward part of the punch, before scaling by ForwardPunchForce().
    float UpPunchForce() const { return upPunchForce; }

private:
    friend class ConfigReader;
    std::string glovePrefab;
    std::int32_t glovesBonusStartAfterMatch = 0;
    std::int32_t glovesCount = 0;
    Engine::Vec3 auraCenterPosition{0.0f};
    float glovesAuraRadius = 0.0f;
    float glovesRotationSpeed = 0.0f;
    float forwardPunchForce = 0.0f;
    float upPunchForce = 0.0f;

    // The fields as the file holds them, in reading order.
    static constexpr std::tuple FIELDS{
        Field("glovePrefab", &GlovesConfig::glovePrefab, TemplateName{}),
        Field("glovesBonusStartAfterMatch", &GlovesConfig::glovesBonusStartAfterMatch),
        Field("glovesCount", &GlovesConfig::glovesCount, InRange{0, MAX_GLOVES}),
        Field("auraCenterPosition", &GlovesConfig::auraCenterPosition),
        Field("glovesAuraRadius", &GlovesConfig::glovesAuraRadius),
        Field("glovesRotationSpeed", &GlovesConfig::glovesRotationSpeed),
        Field("forwardPunchForce", &GlovesConfig::forwardPunchForce, IMPULSE),
        Field("upPunchForce", &GlovesConfig::upPunchForce, RISE),
    };
};

} // namespace Tarvik::Configuration
