#pragma once
// The ring of gloves that spins around a car while it holds the gloves booster. A ring taken off can be
// kept hidden on the car and shown again by the car's next ring of the same settings, so that gloves
// collected mid-match build no objects once a car has held them.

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
    /// Builds the ring on the car: glovesCount gloves at glovesAuraRadius around auraCenterPosition; or
    /// shows keptRing again (a ring that Hide handed back for this parent and these settings).
    GlovesAura(const Configuration::GlovesConfig& config, Engine::Transform& parent,
               Engine::Ref<Engine::SceneObject> keptRing = {});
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
    /// Hides the ring and hands it over, for a later ring of the same settings on the same car.
    Engine::Ref<Engine::SceneObject> Hide();
    /// The settings it was built with.
    const Configuration::GlovesConfig& Config() const { return config; }

private:
    const Configuration::GlovesConfig& config;
    Engine::Ref<Engine::SceneObject> aurasContainer;
    float degreesPerSecond;
};

} // namespace Tarvik::Core
