/*
 * Builds the tile field and runs touched tiles through Coloring, Drop, Hidden and Lift back to
 * Default. GenerateField fills a map keyed by object, which contact lookups use, and a list in
 * creation order, which resets use. CarOnTouchedHexagon adds a resting tile to the touched list;
 * Update advances the listed tiles while the match is active and drops those that have finished.
 * ResetField empties that list and restores the tiles between matches, and Start then enables what
 * the player's level allows.
 */
#include "game/Core/Field/GameFieldManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"
#include "game/Configuration/GameConfig.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Field/FieldLayout.h"
#include "game/Core/Field/FieldRim.h"
#include "game/Core/Field/Hexagon.h"
#include "game/Core/Field/HexagonGrid.h"
#include "game/Core/IGame.h"
#include "game/Core/IMeta.h"
#include "game/GamePlay/GameFieldPickupsManager.h"
#include "game/Model/Player.h"

#include <spdlog/spdlog.h>

#include <iterator>
#include <stdexcept>
#include <string>

namespace Tarvik::Core
{

namespace
{
constexpr float TILE_TURN_DEGREES = 90.0f;
constexpr float COLORING_END_OFFSET = 0.1f;
} // namespace

// The lambda holds game by reference, so game must outlive this object.
GameFieldManager::GameFieldManager(Engine::Scene& scene,
                                   const Configuration::GameFieldConfig& gameFieldConfig,
                                   const Configuration::GameConfig& gameConfig, IMeta& meta, IGame& game,
                                   GamePlay::GameFieldPickupsManager& gameFieldPickupsManager)
    : GameFieldManager(
          scene, gameFieldConfig, gameConfig, meta,
          // Asked every frame, so the roster may be built after the field.
          [&game] { return game.IsPlaying() || game.CarsManager().BotsCount() > 0; }, gameFieldPickupsManager)
{
}

GameFieldManager::GameFieldManager(Engine::Scene& scene,
                                   const Configuration::GameFieldConfig& gameFieldConfig,
                                   const Configuration::GameConfig& gameConfig, IMeta& meta,
                                   MatchActive matchActive,
                                   GamePlay::GameFieldPickupsManager& gameFieldPickupsManager)
    : scene(scene), gameFieldConfig(gameFieldConfig), gameConfig(gameConfig), meta(meta),
      matchActive(std::move(matchActive)), gameFieldPickupsManager(gameFieldPickupsManager),
      trampolines(scene, gameFieldConfig.Trampolines(), gameFieldConfig.FieldHeight())
{
}

// Read afresh on every call, so a level gained between matches counts at the next ResetField or
// Start.
std::int32_t GameFieldManager::CurrentLevel() const
{
    return meta.Player().CurrentLevel;
}

void GameFieldManager::GenerateTrampolines()
{
    trampolines.GenerateTrampolines();
}

void GameFieldManager::GenerateField()
{
    if (hexagonsRoot)
    {
        spdlog::warn("[Field] The field is generated once per scene; the second request is ignored");
        return;
    }
    // Set before the template check below, so a call that finds no tile template still uses up the
    // one generation.
    hexagonsRoot = Engine::Ref<Engine::SceneObject>(scene.CreateObject("Hexagons"));
    if (CurrentLevel() >= gameConfig.FeaturesConfig().TrampolinesLevelStart())
    {
        GenerateTrampolines();
    }
    const std::int32_t fieldSize = gameFieldConfig.FieldSize();
    if (!scene.GetTemplates().Has(gameFieldConfig.HexagonPrefab()))
    {
        spdlog::error("[Field] No tile template named '{}'; the field is empty",
                      gameFieldConfig.HexagonPrefab());
        return;
    }
    // A negative size cast straight to size_t would become a huge number, so it counts as zero; a
    // size of 12 reserves 144 entries.
    const std::size_t side = fieldSize > 0 ? static_cast<std::size_t>(fieldSize) : 0;
    hexagons.reserve(side * side);
    hexagonList.reserve(side * side);
    HexagonGrid grid(fieldSize, fieldSize);
    for (std::int32_t row = 0; row < fieldSize; ++row)
    {
        for (std::int32_t column = 0; column < fieldSize; ++column)
        {
            grid.Set(row, column, CreateHexagon(row, column));
        }
    }
    std::vector<Engine::Ref<Engine::Component>> spots;
    // The choice waits until the grid is full, because it works on the tiles and not on bare
    // coordinates.
    for (Hexagon* hexagon : grid.ChoosePickUpHexagons(gameConfig.BonusesConfig().GameFieldSubdivision()))
    {
        spots.emplace_back(hexagon);
    }
    gameFieldPickupsManager.SetHexagonsWithPickups(std::move(spots));
    if (scene.GetTemplates().Has(FieldRim::BAR_TEMPLATE))
    {
        FieldRim::Build(scene, gameFieldConfig);
    }
    else
    {
        spdlog::error("[Field] No rim template named '{}'; the field's edge is not marked",
                      FieldRim::BAR_TEMPLATE);
    }
    // By now hexagonList is complete and in row order: with fieldSize 10, the tile of row 2,
    // column 3 is at index 2 * 10 + 3 = 23.
    restingTiles.Learn(hexagonList, fieldSize, gameFieldConfig.HexagonRadius());
}

Hexagon* GameFieldManager::CreateHexagon(std::int32_t row, std::int32_t column)
{
    const Engine::Vec3 position =
        FieldLayout::TilePosition(row, column, gameFieldConfig.FieldSize(), gameFieldConfig.HexagonRadius(),
                                  gameFieldConfig.FieldHeight());
    Engine::SceneObject& object = scene.Instantiate(
        gameFieldConfig.HexagonPrefab(), position,
        Engine::Math::Euler(Engine::Vec3(0.0f, TILE_TURN_DEGREES, 0.0f)), &hexagonsRoot->GetTransform());
    Hexagon* hexagon = object.GetComponent<Hexagon>();
    if (!hexagon)
    {
        spdlog::error("[Field] Tile template '{}' has no Hexagon component; one is added",
                      gameFieldConfig.HexagonPrefab());
        hexagon = &object.AddComponent<Hexagon>();
    }
    // A Static tile ignores cars, because CarOnTouchedHexagon starts the cycle only from Default.
    // The mark lasts until ResetField returns the tile to Default.
    if (trampolines.BoundsContain(position))
    {
        hexagon->SetState(HexagonState::Static);
    }
    hexagons.emplace(&object, Engine::Ref<Hexagon>(hexagon));
    hexagonList.emplace_back(hexagon);
    return hexagon;
}

void GameFieldManager::SetupEnvironment(const std::string& environmentPrefab)
{
    if (environment)
    {
        scene.Destroy(*environment);
    }
    // Cleared before the template check, so a missing template leaves no environment instead of a
    // reference to the destroyed one.
    environment.Reset();
    if (!scene.GetTemplates().Has(environmentPrefab))
    {
        spdlog::error("[Field] No environment template named '{}'", environmentPrefab);
        return;
    }
    environment = Engine::Ref<Engine::SceneObject>(scene.Instantiate(environmentPrefab));
}

void GameFieldManager::ResetField()
{
    for (const auto& ref : hexagonList)
    {
        Hexagon* hexagon = ref.Get();
        // Tiles already at rest are skipped, so a reset only moves and reactivates those that
        // changed.
        if (!hexagon || hexagon->State() == HexagonState::Default)
        {
            continue;
        }
        hexagon->ResetMaterial();
        hexagon->SetState(HexagonState::Default);
        // The height is restored before the tile is activated, so a hidden tile reappears at the
        // field height and not where it sank.
        SetHeight(*hexagon, gameFieldConfig.FieldHeight());
        hexagon->GetSceneObject().SetActive(true);
    }
    // The list must be emptied along with the states: UpdateHexagon throws on a tile that is
    // listed but back in Default.
    touchedHexagons.clear();

    trampolines.ResetPositions();
    // Once present, trampolines are replaced by a fresh random set before every match, whatever the level.
    if (trampolines.Any())
    {
        trampolines.DisposeTrampolines();
        GenerateTrampolines();
    }
    // With a start level of 5, this applies at level 6 only; at the other levels from 5 upwards,
    // Start creates a set that is still lacking.
    if (CurrentLevel() == gameConfig.FeaturesConfig().TrampolinesLevelStart() + 1 && !trampolines.Any())
    {
        GenerateTrampolines();
    }
}

void GameFieldManager::Start()
{
    const auto& features = gameConfig.FeaturesConfig();
    if (CurrentLevel() >= features.PickUpsLevelStart())
    {
        gameFieldPickupsManager.Enable();
    }
    // The Any check keeps a set made by GenerateField or ResetField from being joined by a second
    // one.
    if (CurrentLevel() >= features.TrampolinesLevelStart() && !trampolines.Any())
    {
        GenerateTrampolines();
    }
    trampolines.EnablePickUps();
}

void GameFieldManager::Update()
{
    // An empty function would throw when called, so it is tested first. While the match is
    // inactive, touched tiles freeze in their current state and stay listed.
    if (!matchActive || !matchActive())
    {
        return;
    }
    const float dt = scene.GetTime().DeltaTime();
    // In touch order, as the tiles leave and rejoin the physics world in that order; the finished and the
    // destroyed are dropped afterwards, keeping the order of the rest.
    const std::size_t count = touchedHexagons.size();
    bool anyDone = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Starts true so that an entry whose tile is gone gets dropped; for a living tile,
        // UpdateHexagon sets it again only when Lift ends.
        bool done = true;
        if (Hexagon* hexagon = touchedHexagons[i].Get())
        {
            done = false;
            UpdateHexagon(*hexagon, dt, done);
        }
        if (done)
        {
            touchedHexagons[i].Reset();
            anyDone = true;
        }
    }
    if (anyDone)
    {
        std::erase_if(touchedHexagons,
                      [](const Engine::Ref<Hexagon>& touched) { return touched == nullptr; });
    }
}

// Runs the step of one state per call, so a new state first acts on the next frame. Callers pass
// done as false, since it is written only on completion.
void GameFieldManager::UpdateHexagon(Hexagon& hexagon, float dt, bool& done)
{
    Engine::Transform& transform = hexagon.GetTransform();
    switch (hexagon.State())
    {
    case HexagonState::Default:
        throw std::out_of_range("Default state unsupported.");
    case HexagonState::Coloring:
    {
        Engine::Material& material = hexagon.Material();
        // The texture offset is the colouring's progress and has no separate timer. At speed 0.5
        // and dt 0.02 it falls by 0.01 a frame: from 0.105 it would reach 0.095, so it is held at
        // 0.1 and the tile goes on to Drop.
        float v = material.mainTextureOffset.y - gameFieldConfig.ColoringSpeed() * dt;
        if (v < COLORING_END_OFFSET)
        {
            v = COLORING_END_OFFSET;
            hexagon.SetState(HexagonState::Drop);
        }
        material.mainTextureOffset.y = v;
        break;
    }
    case HexagonState::Drop:
    {
        const float height = transform.Position().y - gameFieldConfig.DropLiftSpeed() * dt;
        SetHeight(hexagon, height);
        // The tile hides once it is below world height zero, not below the field height.
        if (height < 0.0f)
        {
            // The shared material returns while the tile is out of sight, so it rises later
            // without its colour change.
            hexagon.ResetMaterial();
            hexagon.GetSceneObject().SetActive(false);
            hexagon.SetState(HexagonState::Hidden);
        }
        break;
    }
    case HexagonState::Hidden:
        hexagon.SetHideTime(hexagon.HideTime() + dt);
        // Cleared on leaving Hidden, so that the next stay in this cycle counts from zero.
        if (hexagon.HideTime() > gameFieldConfig.HideTime())
        {
            hexagon.SetHideTime(0.0f);
            hexagon.GetSceneObject().SetActive(true);
            hexagon.SetState(HexagonState::Lift);
        }
        break;
    case HexagonState::Lift:
    {
        const float height = transform.Position().y + gameFieldConfig.DropLiftSpeed() * dt;
        // The comparison is strict and the overshoot is cut off. With field height 2, speed 4 and
        // dt 0.25, a tile at 1 moves to exactly 2 and stays in Lift; the next step gives 3, so it
        // is set to 2 and finishes.
        if (height > gameFieldConfig.FieldHeight())
        {
            SetHeight(hexagon, gameFieldConfig.FieldHeight());
            hexagon.SetState(HexagonState::Default);
            done = true;
        }
        else
        {
            SetHeight(hexagon, height);
        }
        break;
    }
    case HexagonState::Static:
        break;
    default:
        throw std::out_of_range("Unknown hexagon state " + std::to_string(static_cast<int>(hexagon.State())) +
                                ".");
    }
}

// Works on the world position, as the thresholds in UpdateHexagon are world heights, and leaves x
// and z as they were.
void GameFieldManager::SetHeight(Hexagon& hexagon, float height)
{
    Engine::Transform& transform = hexagon.GetTransform();
    Engine::Vec3 position = transform.Position();
    position.y = height;
    transform.SetPosition(position);
}

void GameFieldManager::CarOnTouchedHexagon(const Engine::SceneObject& hexagonGO)
{
    Hexagon* hexagon = FindHexagon(hexagonGO);
    if (!hexagon)
    {
        throw std::invalid_argument("The object '" + hexagonGO.Name() + "' is not a tile of the field");
    }
    // Leaving Default on joining the list keeps a tile from being listed twice, however many
    // contacts a car reports. It also has to happen before the next Update, which rejects listed
    // tiles in Default.
    if (hexagon->State() == HexagonState::Default)
    {
        hexagon->SetState(HexagonState::Coloring);
        touchedHexagons.emplace_back(hexagon);
    }
}

bool GameFieldManager::SurelyOverRestingTile(const Engine::Vec3& origin, float depth) const
{
    // Found at the first question (the field may be generated before the scene's physics is installed),
    // then kept: the scene's physics lives as long as the scene.
    if (!physics)
    {
        physics = Engine::PhysicsScene::Of(scene);
    }
    // Without physics the answer is false, meaning not certain; the null is not kept as a result,
    // so the next question looks again.
    return physics && restingTiles.SurelyHitsRestingTile(origin, depth, physics->World());
}

Hexagon* GameFieldManager::FindHexagon(const Engine::SceneObject& hexagonGO) const
{
    const auto it = hexagons.find(&hexagonGO);
    // Null covers both an object that was never a tile and a tile that has since been destroyed.
    return it == hexagons.end() ? nullptr : it->second.Get();
}

bool GameFieldManager::MinHexagonOffsetIsRespected(const Engine::Component& car,
                                                   const Engine::Collision& other) const
{
    // The collider is checked before the contact's object is asked for; a contact with no collider
    // or with something other than a tile gives false.
    const Hexagon* hexagon = other.collider ? FindHexagon(other.GetSceneObject()) : nullptr;
    if (!hexagon)
    {
        return false;
    }
    // Positive when the tile is higher: a tile at 1.0 and a car at 0.6 give 0.4, which passes a
    // minimum of 0.3, while a car above the tile gives a negative offset.
    const float offset = hexagon->GetTransform().Position().y - car.GetTransform().Position().y;
    return offset > gameFieldConfig.Trampolines().MinHexagonOffsetForHitDetection();
}

bool GameFieldManager::IsJumper(const Engine::Collider& collider) const
{
    return trampolines.IsJumper(collider);
}

Engine::Vec3 GameFieldManager::GetTrampolineForward(const Engine::Collider& collider) const
{
    return trampolines.GetTrampolineForward(collider);
}

std::int32_t GameFieldManager::CurrentFieldSize() const
{
    return gameFieldConfig.FieldSize();
}

} // namespace Tarvik::Core
