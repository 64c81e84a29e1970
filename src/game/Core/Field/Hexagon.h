#pragma once
// The component on every field tile: its state in the touch cycle, the time it has spent hidden, and
// its material (the shared one of the tile template, or the tile's own instance while it colours).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/Core/Field/HexagonState.h"

#include <cstdint>
#include <memory>

namespace Engine
{
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Tarvik::Core
{

/// One tile of the field.
class Hexagon : public Engine::Component
{
public:
    /// A tile drawn by the MeshRenderer on its own object.
    Hexagon() = default;
    /// A tile drawn by the MeshRenderer on rendererObject (an object of the same template instance).
    explicit Hexagon(Engine::Ref<Engine::SceneObject> rendererObject);

    /// Current state, initially Default.
    HexagonState State() const { return state; }
    /// Moves the tile to another state (the field's cycle and its generation do).
    void SetState(HexagonState value);
    /// The scene's physics step count when the state was last set.
    std::int64_t StateStep() const { return stateStep; }
    /// Time spent in Hidden so far, seconds; only the field's cycle clears it.
    float HideTime() const { return hideTime; }
    /// Sets the time spent hidden, seconds.
    void SetHideTime(float value) { hideTime = value; }

    /// The tile's own material instance, created from the shared material on first use.
    Engine::Material& Material();
    /// Gives the renderer back the shared material, dropping any per-tile colour change.
    void ResetMaterial();
    /// The renderer that draws the tile, or null when the template has none.
    Engine::MeshRenderer* Renderer() const { return renderer; }

protected:
    /// Finds the renderer and captures its shared material (runs once the whole tile is built).
    void Awake() override;

private:
    Engine::Ref<Engine::SceneObject> rendererObject;
    Engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<Engine::Material> sharedMaterial;
    Engine::Material fallbackMaterial; ///< keeps the cycle working on a tile without a renderer
    HexagonState state = HexagonState::Default;
    float hideTime = 0.0f;
    std::int64_t stateStep = 0;
};

} // namespace Tarvik::Core
