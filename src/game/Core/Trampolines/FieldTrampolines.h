#pragma once
// The trampolines standing on the field: generated at random spots from the configured candidates,
// reset and replaced before matches, and looked up by their ramp collider when a car touches one.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace Engine
{
class Collider;
class Scene;
} // namespace Engine

namespace Tarvik::Configuration
{
class TrampolinesConfig;
}

namespace Tarvik::Core
{

class Trampoline;

/// The field's set of trampolines, keyed by their jump colliders.
class FieldTrampolines
{
public:
    /// Trampolines of the given record, standing at fieldHeight (world units) in scene.
    FieldTrampolines(Engine::Scene& scene, const Configuration::TrampolinesConfig& config, float fieldHeight);

    /// Places min(candidates, MaxTrampolinesAmount()) trampolines at distinct random candidate spots, in
    /// drawing order, at the field height and turned by the spot's angle.
    void GenerateTrampolines();
    /// Destroys every trampoline and forgets them.
    void DisposeTrampolines();
    /// Puts every trampoline back at its start position.
    void ResetPositions();
    /// Shows every trampoline's own pickups.
    void EnablePickUps();

    /// True while at least one trampoline stands on the field.
    bool Any() const;
    /// The live trampolines in creation order.
    std::vector<Trampoline*> Trampolines() const;
    /// True when the collider is the jump collider of one of these trampolines.
    bool IsJumper(const Engine::Collider& collider) const;
    /// World forward direction of the trampoline whose jump collider this is; std::invalid_argument for
    /// any other collider.
    Engine::Vec3 GetTrampolineForward(const Engine::Collider& collider) const;
    /// True when the point lies inside the bounding volume of a trampoline's bound collider.
    bool BoundsContain(const Engine::Vec3& point) const;

private:
    Trampoline* Find(const Engine::Collider& collider) const;

    Engine::Scene& scene;
    const Configuration::TrampolinesConfig& config;
    float fieldHeight;
    /// Jump collider to trampoline; a list, so that every walk runs in creation order on every run.
    std::vector<std::pair<const Engine::Collider*, Engine::Ref<Trampoline>>> trampolines;
};

} // namespace Tarvik::Core
