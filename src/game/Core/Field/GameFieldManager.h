#pragma once
// The hexagon field: built once per scene as fieldSize x fieldSize tiles in offset rows at the field
// height; during a match every tile a car touches colours, sinks, stays away and rises back. It also
// owns the environment around the field, the trampolines and the choice of the pickup tiles. A plain
// object owned by the match controller, which drives it from its frame tick.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/Field/IFieldSizeProvider.h"
#include "game/Core/Field/RestingTileProbe.h"
#include "game/Core/Trampolines/FieldTrampolines.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Collider;
class PhysicsScene;
class Component;
class Scene;
class SceneObject;
struct Collision;
} // namespace Engine

namespace Tarvik::Configuration
{
class GameConfig;
class GameFieldConfig;
} // namespace Tarvik::Configuration

namespace Tarvik::GamePlay
{
class GameFieldPickupsManager;
}

namespace Tarvik::Core
{

class Hexagon;
class IGame;
class IMeta;

/// Builds the field and runs the tiles' touch cycle.
class GameFieldManager : public IFieldSizeProvider
{
public:
    /// True while the tiles should move: the player's match runs or at least one bot remains.
    using MatchActive = std::function<bool()>;

    /// A field in scene that updates while the game's match runs or its roster still has bots.
    GameFieldManager(Engine::Scene& scene, const Configuration::GameFieldConfig& gameFieldConfig,
                     const Configuration::GameConfig& gameConfig, IMeta& meta, IGame& game,
                     GamePlay::GameFieldPickupsManager& gameFieldPickupsManager);
    /// A field in scene that updates while matchActive() holds.
    GameFieldManager(Engine::Scene& scene, const Configuration::GameFieldConfig& gameFieldConfig,
                     const Configuration::GameConfig& gameConfig, IMeta& meta, MatchActive matchActive,
                     GamePlay::GameFieldPickupsManager& gameFieldPickupsManager);

    /// Creates "Hexagons" and every tile (trampolines first when the level has them, so that tiles under
    /// them are marked Static), then hands the pickup tiles to the pickups manager. Once per scene.
    void GenerateField();
    /// Before every match: every tile back to Default at the field height and visible (HideTime kept),
    /// no touched tiles, trampolines reset and replaced.
    void ResetField();
    /// Replaces the environment object with a new instance of environmentPrefab.
    void SetupEnvironment(const std::string& environmentPrefab);
    /// Match start: enables the pickups and the trampolines the level allows.
    void Start();
    /// Per-frame tick of the match controller (frame phase): advances every touched tile.
    void Update();

    /// A car touched the tile of hexagonGO: a resting tile starts colouring, any other touch is ignored.
    /// std::invalid_argument when the object is not a tile of this field.
    void CarOnTouchedHexagon(const Engine::SceneObject& hexagonGO);
    /// True when the contact's tile stands more than minHexagonOffsetForHitDetection (world units) above
    /// the car (the car's component; heights of both positions).
    bool MinHexagonOffsetIsRespected(const Engine::Component& car, const Engine::Collision& other) const;
    /// True when the collider is the ramp of a trampoline of the field.
    bool IsJumper(const Engine::Collider& collider) const;
    /// World forward direction of the trampoline whose ramp the collider is.
    Engine::Vec3 GetTrampolineForward(const Engine::Collider& collider) const;
    /// Tiles per row and number of rows.
    std::int32_t CurrentFieldSize() const override;
    /// Read from the field's layout and its tiles' states (see RestingTileProbe).
    bool SurelyOverRestingTile(const Engine::Vec3& origin, float depth) const override;

    /// The tile of a scene object, or null when it is not a tile of this field.
    Hexagon* FindHexagon(const Engine::SceneObject& hexagonGO) const;
    /// Every tile in creation order (row by row).
    const std::vector<Engine::Ref<Hexagon>>& Hexagons() const { return hexagonList; }
    /// The tiles that are not at rest, in order of first touch.
    const std::vector<Engine::Ref<Hexagon>>& TouchedHexagons() const { return touchedHexagons; }
    /// The parent of all tiles, once generated.
    Engine::SceneObject* HexagonsRoot() const { return hexagonsRoot.Get(); }
    /// The current environment object, or null.
    Engine::SceneObject* Environment() const { return environment.Get(); }
    /// The trampolines of the field.
    const FieldTrampolines& Trampolines() const { return trampolines; }

private:
    std::int32_t CurrentLevel() const;
    void GenerateTrampolines();
    Hexagon* CreateHexagon(std::int32_t row, std::int32_t column);
    void UpdateHexagon(Hexagon& hexagon, float dt, bool& done);
    void SetHeight(Hexagon& hexagon, float height);

    Engine::Scene& scene;
    const Configuration::GameFieldConfig& gameFieldConfig;
    const Configuration::GameConfig& gameConfig;
    IMeta& meta;
    MatchActive matchActive;
    GamePlay::GameFieldPickupsManager& gameFieldPickupsManager;
    std::unordered_map<const Engine::SceneObject*, Engine::Ref<Hexagon>> hexagons;
    /// The same tiles in creation order, so that resets touch the physics world in the same order every run.
    std::vector<Engine::Ref<Hexagon>> hexagonList;
    FieldTrampolines trampolines;
    RestingTileProbe restingTiles;
    mutable Engine::PhysicsScene* physics = nullptr; ///< the scene's, found at the first probe question
    // A vector kept in touch order and compacted in place: touching a tile adds no list node.
    std::vector<Engine::Ref<Hexagon>> touchedHexagons;
    Engine::Ref<Engine::SceneObject> environment;
    Engine::Ref<Engine::SceneObject> hexagonsRoot;
};

} // namespace Tarvik::Core
