#pragma once
// A car's skin and its animation: the skin put on under the view root (scaling the car's capsules), the
// body roll in turns, the wheels' spin and steering, and the jump and fall-out effects.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <string>

namespace Engine
{
class Collider;
class Transform;
} // namespace Engine

namespace Tarvik::Configuration
{
class CarsConfig;
}

namespace Tarvik::Core
{
class CarView;
}

namespace Tarvik::Core::Cars
{

class CarMovement;
class CarTrails;

/// One car's view; built by Car::Setup.
class CarViewController
{
public:
    /// Records the placeholder skin's pose and scale and the two capsule radii, destroys the placeholder
    /// (may be null) and puts on skinPrefab; the scene's EffectPool gets a jump and a fall-out effect ready
    /// for each car in play.
    CarViewController(Engine::Transform& viewRoot, CarMovement& carMovement,
                      const Configuration::CarsConfig& carsConfig, Core::CarView* carView,
                      const std::string& skinPrefab, CarTrails& carTrails, Engine::Collider& triggerCollider,
                      Engine::Collider& rigidbodyCollider);
    ~CarViewController();
    CarViewController(const CarViewController&) = delete;
    CarViewController& operator=(const CarViewController&) = delete;

    /// Replaces the skin by a new instance of skinPrefab and scales both capsule radii by its
    /// multiplicationColliders; during the drifting show the new skin takes the old one's pose.
    void SetupSkin(const std::string& skinPrefab);
    /// Body roll with every steering call, -1 .. 1.
    void Turn(float direction);
    /// Every physics step while the race runs: wheels spin and steer, the roll decays when not steering.
    void Synchronize();
    /// Levels the view root.
    void ResetViewRotation();
    /// Eases every steering wheel's turn towards finalAngle degrees by the factor t (0..1).
    void LerpWheelsTurn(float finalAngle, float t);
    /// The jump effect at the view root, hidden after 3 seconds (the scene's EffectPool shows it again).
    void SpawnJumpEffect();
    /// The fall-out effect at the view root, hidden after 3 seconds.
    void SpawnFalloutVFX();

    /// The skin worn, or null when its template could not be built.
    Core::CarView* CarView() const { return carView.Get(); }
    /// The wheels' accumulated spin, degrees.
    float WheelsAngle() const { return wheelsAngle; }

private:
    void SpawnEffect(const std::string& effectTemplate);

    /// Views alive on this thread: the cars in play, for whom the effects are prepared.
    static inline thread_local std::size_t liveViews = 0;

    Engine::Ref<Core::CarView> carView;
    const Configuration::CarsConfig& carsConfig;
    CarTrails& carTrails;
    Engine::Collider& triggerCollider;
    Engine::Collider& rigidbodyCollider;
    Engine::Transform& viewRoot;
    CarMovement& carMovement;
    float wheelsAngle = 0.0f;
    bool turningLastFrame = false;
    Engine::Quat defaultSkinRotation{1, 0, 0, 0};
    Engine::Vec3 defaultSkinPosition{0.0f};
    Engine::Vec3 defaultSkinScale{1.0f};
    float defaultRigidbodyColliderScale;
    float defaultTriggerColliderScale;
};

} // namespace Tarvik::Core::Cars
