#pragma once
// A real scene with physics, the shipped field templates and the shipped configuration (copied to a temp
// folder and patched per test), and a field manager driven once per frame like the match controller does.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Core/Field/GameFieldManager.h"
#include "game/Core/Field/Hexagon.h"
#include "game/GameComponentTypes.h"
#include "game/GamePlay/GameFieldPickupsManager.h"
#include "game/Model/Player.h"
#include "game/Support/ShippedData.h"
#include "game/Support/TestMeta.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace Tarvik::Core::Testing
{

/// Runs the field's per-frame update in the frame phase, as the match controller's tick does.
class FieldTicker : public Engine::Component
{
public:
    explicit FieldTicker(const std::unique_ptr<GameFieldManager>& field) : field(field) {}

protected:
    void Update() override
    {
        if (field)
        {
            field->Update();
        }
    }

private:
    const std::unique_ptr<GameFieldManager>& field;
};

/// The shipped configuration with the patches applied.
inline std::shared_ptr<const Configuration::GameConfig> LoadPatchedConfig(const ConfigPatch& patch)
{
    const PatchedConfigFolder folder(patch);
    return Configuration::LoadGameConfig(folder.Path());
}

/// The field templates of data/templates/Field, plus any extra template texts (name -> JSON text).
inline std::unique_ptr<Engine::TemplateLibrary>
LoadFieldTemplates(const std::map<std::string, std::string>& extra)
{
    RegisterGameComponentTypes();
    return LoadShippedTemplates({"Field"}, extra);
}

/// A scene with physics and a field built from the patched shipped configuration.
class FieldTest : public ::testing::Test
{
protected:
    static constexpr float DT = 0.02f;

    /// Loads the configuration and templates and builds the managers (the field is not generated yet); a
    /// second call replaces the managers, leaving the first field's objects in the scene.
    void Build(const ConfigPatch& patch = {}, std::int32_t level = 1,
               const std::map<std::string, std::string>& extraTemplates = {})
    {
        Engine::InitLog();
        config = LoadPatchedConfig(patch);
        templates = LoadFieldTemplates(extraTemplates);
        templates->Install(scene.GetTemplates());
        meta.player.CurrentLevel = level;
        pickups = std::make_unique<GamePlay::GameFieldPickupsManager>(
            scene, config->BonusesConfig(), config->GameFieldConfig(), config->FeaturesConfig(), meta.player);
        field = std::make_unique<GameFieldManager>(
            scene, config->GameFieldConfig(), *config, meta, [this] { return matchActive; }, *pickups);
        if (!scene.Find("Match"))
        {
            scene.CreateObject("Match").AddComponent<FieldTicker>(field);
        }
    }

    /// Builds and generates the field.
    void Generate(const ConfigPatch& patch = {}, std::int32_t level = 1,
                  const std::map<std::string, std::string>& extraTemplates = {})
    {
        Build(patch, level, extraTemplates);
        field->GenerateField();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(DT);
        }
    }

    Hexagon& Tile(std::size_t index) const { return *field->Hexagons().at(index).Get(); }

    /// True when a ray straight down through the tile's centre hits something on the tile layer.
    bool TileLayerBlocksAt(const Hexagon& tile) const
    {
        const Engine::Vec3 p = tile.GetTransform().Position();
        return physics
            .Raycast(Engine::Vec3(p.x, 20.0f, p.z), Engine::Vec3(0, -1, 0), 40.0f,
                     Engine::LayerMask(config->LayersConfig().HexagonLayer()))
            .has_value();
    }

    Tarvik::Testing::TestServices services;
    Engine::Scene scene;
    Engine::PhysicsScene physics{scene};
    TestMeta meta;
    bool matchActive = true;
    std::shared_ptr<const Configuration::GameConfig> config;
    std::unique_ptr<Engine::TemplateLibrary> templates;
    std::unique_ptr<GamePlay::GameFieldPickupsManager> pickups;
    std::unique_ptr<GameFieldManager> field;
};

} // namespace Tarvik::Core::Testing
