#pragma once
// The expanding ring made where a car thrown by a trampoline lands. It grows from nothing to the
// configured radius while it fades out, pushes every other car it reaches once (away from its centre)
// and goes when it has grown: back to the scene's EffectPool when it came from there, else destroyed.
// Hits are looked for once per physics step (FixedUpdate phase) with a sphere of the ring's current reach.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Tarvik::Configuration
{
class TrampolinesConfig;
}

namespace Tarvik::Core::Cars
{
class Car;
}

namespace Tarvik::Core
{

/// The template-set values of a shock wave.
struct ShockWaveFields
{
    float hitRadius = 1.0f;     ///< world units of reach at scale 1 (the ring's radius at scale 1)
    std::int32_t carLayer = -1; ///< physics layer searched for cars; -1 searches every layer
};

/// The shock-wave component.
class ShockWave : public Engine::Component
{
public:
    /// A wave whose ring is drawn by the renderer on meshRenderer (may be empty).
    ShockWave(Engine::Ref<Engine::SceneObject> meshRenderer, ShockWaveFields settings);

    /// Right after the wave is created (or shown again by the pool) at the landing car's position: the car
    /// of excludeObject is never pushed; the wave fades and grows to ShockWaveRadius() over
    /// ShockWaveTime() seconds, then goes; the shock-wave sound plays.
    void Init(Engine::SceneObject& excludeObject, const Configuration::TrampolinesConfig& trampolinesConfig);

    /// The car that made the wave (null before Init or once it is gone).
    Engine::SceneObject* ProtectedObject() const { return protectedObject.Get(); }
    /// Impulse given to a car the wave reaches.
    float HitForce() const { return hitForce; }
    /// Current reach from the centre, world units.
    float Reach() const;
    /// The cars pushed so far (their objects), each once.
    const std::vector<Engine::Ref<Engine::SceneObject>>& ShockedObjects() const { return shockedObjects; }

    /// A car was pushed by this wave (after the physics step that found it, FixedUpdate phase).
    Engine::Event<Cars::Car&> CarShocked;

    /// Initial capacity of the list of pushed cars.
    static constexpr std::size_t SHOCKED_OBJECTS_CAPACITY = 6;

protected:
    void FixedUpdate() override;

private:
    void Hit(Cars::Car& car);
    Engine::MeshRenderer* RingRenderer() const;
    Engine::Routine Spread(float duration, float radius, Engine::Color faded);

    Engine::Ref<Engine::SceneObject> meshRendererObject;
    Engine::Ref<Engine::SceneObject> protectedObject;
    float hitForce = 0.0f;
    ShockWaveFields settings;
    bool initialised = false;
    bool ringColorKept = false; ///< ringColor holds the ring's colour as built
    Engine::Color ringColor{};  ///< the colour each showing of the wave starts from
    std::vector<Engine::Ref<Engine::SceneObject>> shockedObjects;
};

} // namespace Tarvik::Core
