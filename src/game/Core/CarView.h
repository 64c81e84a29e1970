#pragma once
// The component on every skin template: how the skin scales the car's colliders, which wheels steer and
// roll, where the trails sit and which renderer is the body.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine
{
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Core
{

/// The template-set values of a skin.
struct CarViewFields
{
    float multiplicationScale = 1.0f;                   ///< scale factor of the skin in previews
    float multiplicationColliders = 1.0f;               ///< factor on the car's capsule radii for this skin
    bool reverseWheelsRotation = false;                 ///< the steering wheels turn the other way
    Engine::Ref<Engine::SceneObject> carBodyMesh;       ///< the object with the body's renderer
    std::vector<Engine::Ref<Engine::Transform>> wheels; ///< steering wheels
    std::vector<Engine::Ref<Engine::Transform>> spinningWheels; ///< rolling wheels
    std::vector<Engine::Ref<Engine::Transform>> trailPositions; ///< where the two trail effects sit
};

/// A car skin.
class CarView : public Engine::Component
{
public:
    /// A skin with the template-set values.
    explicit CarView(CarViewFields settings) : settings(std::move(settings)) {}

    /// Scale factor of the skin in previews.
    float MultiplicationScale() const { return settings.multiplicationScale; }
    /// Factor on the car's capsule radii while this skin is worn.
    float MultiplicationColliders() const { return settings.multiplicationColliders; }
    /// The steering wheels turn the other way.
    bool ReverseWheelsRotation() const { return settings.reverseWheelsRotation; }
    /// The body's renderer, or null when the skin has none.
    Engine::MeshRenderer* CarBodyMesh() const;
    /// The steering wheels.
    const std::vector<Engine::Ref<Engine::Transform>>& TurningWheels() const { return settings.wheels; }
    /// The rolling wheels.
    const std::vector<Engine::Ref<Engine::Transform>>& SpinningWheels() const
    {
        return settings.spinningWheels;
    }
    /// Where the trail effects sit, in order.
    const std::vector<Engine::Ref<Engine::Transform>>& TrailPositions() const
    {
        return settings.trailPositions;
    }

private:
    CarViewFields settings;
};

} // namespace Tarvik::Core
