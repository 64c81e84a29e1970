#pragma once
// The component on a trampoline template: a ramp that launches cars and a body that pushes them back.
// Every frame (Update phase) it checks that tiles still lie under its body; once they are gone it
// sinks out of the field and stays down until the next reset.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Collider;
class SceneObject;
} // namespace Engine

namespace Tarvik::GamePlay
{
class PickUp;
}

namespace Tarvik::Core
{

/// The template-set values of a trampoline.
struct TrampolineFields
{
    std::int32_t hexagonLayer = 0; ///< physics layer of the tiles
    float checkFloorPeriod = 0.5f; ///< seconds between floor checks
    float checkFloorRadius = 0.5f; ///< world units, radius of the floor check sphere
    float dropDistance = 3.0f;     ///< world units the trampoline sinks
    float dropTime = 1.0f;         ///< seconds the sinking takes
};

/// One trampoline on the field.
class Trampoline : public Engine::Component
{
public:
    /// A trampoline whose ramp and body colliders sit on the given objects of its instance and whose own
    /// pickups hang under pickUpsRoot (may be empty).
    Trampoline(Engine::Ref<Engine::SceneObject> jumpColliderObject,
               Engine::Ref<Engine::SceneObject> boundColliderObject,
               Engine::Ref<Engine::SceneObject> pickUpsRoot, TrampolineFields settings);

    /// The ramp: contact here launches the car; the trampoline's key in the field.
    Engine::Collider* JumpCollider() const { return jumpCollider; }
    /// The body; its bounding volume decides which tiles lie under it and where the floor is checked.
    Engine::Collider* BoundCollider() const { return boundCollider; }
    /// True once the trampoline has started sinking.
    bool Dropped() const { return dropped; }
    /// Position when created, world.
    const Engine::Vec3& StartPos() const { return startPos; }

    /// The trampoline's own pickups found when it was created (collected ones read null).
    const std::vector<Engine::Ref<GamePlay::PickUp>>& PickUps() const { return pickUps; }

    /// Shows the trampoline's own pickups and sets each up as spot 0 (match start). Nobody replaces a
    /// collected one.
    void EnablePickUps();
    /// Stops the sinking where it is and puts the trampoline back at its start position.
    void ResetPosition();

protected:
    /// Finds the colliders and the pickups, remembers the start position and hides the pickups.
    void Awake() override;
    /// The floor check.
    void Update() override;

private:
    void CheckFloor();

    Engine::Ref<Engine::SceneObject> jumpColliderObject;
    Engine::Ref<Engine::SceneObject> boundColliderObject;
    Engine::Ref<Engine::SceneObject> pickUpsRoot;
    Engine::Collider* jumpCollider = nullptr;
    Engine::Collider* boundCollider = nullptr;
    std::int32_t hexagonLayer;
    float checkFloorPeriod;
    float checkFloorRadius;
    float dropDistance;
    float dropTime;
    Engine::Vec3 startPos{0.0f};
    float checkFloorTimer = 0.0f;
    bool dropped = false;
    Engine::TaskHandle dropMove; ///< the drop under way, if any
    std::vector<Engine::Ref<GamePlay::PickUp>> pickUps;
};

} // namespace Tarvik::Core
