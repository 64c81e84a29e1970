#pragma once
// The ring of gloves that spins around a car while it holds the gloves booster.

#include "engine/core/Ref.h"

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class GlovesConfig;
}

namespace Tarvik::Core
{

/// A ring of gloves under an "AurasContainer" object on the car.
class GlovesAura
{
public:
    /// Builds the ring on the car: glovesCount gloves at glovesAuraRadius around auraCenterPosition.
    GlovesAura(const Configuration::GlovesConfig& config, Engine::Transform& parent);
    GlovesAura(const GlovesAura&) = delete;
    GlovesAura& operator=(const GlovesAura&) = delete;

    /// Scale of the punch impulse.
    float PunchForceForward() const;
    /// Upward part of the punch, before scaling.
    float PunchForceUp() const;
    /// The ring's object (null once disposed).
    Engine::SceneObject* AurasContainer() const { return aurasContainer.Get(); }

    /// Spins the ring by dt seconds of glovesRotationSpeed (called every frame).
    void RotateGloves(float dt);
    /// Destroys the ring and its gloves.
    void Dispose();

private:
    const Configuration::GlovesConfig& config;
    Engine::Ref<Engine::SceneObject> aurasContainer;
    float degreesPerSecond;
};

} // namespace Tarvik::Core
