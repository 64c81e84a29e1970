#pragma once
// A real scene with physics, the shipped car templates plus small fixture templates (a car without gravity
// or drag, box tiles, a wide skin), and the shipped configuration copied to a temp folder and patched per
// test.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Core/CarView.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/Cars/CarBoosters.h"
#include "game/Core/Cars/CarMovement.h"
#include "game/Core/Cars/CarTrails.h"
#include "game/Core/Cars/CarViewController.h"
#include "game/Core/Field/IFieldSizeProvider.h"
#include "game/Core/MatchEvents.h"
#include "game/GameComponentTypes.h"
#include "game/GamePlay/PickUpInfo.h"
#include "game/Support/ShippedData.h"
#include "game/Support/TestServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik::Core::Cars::Testing
{

using Core::Testing::ConfigPatch;
using Core::Testing::LoadShippedTemplates;

/// The shipped configuration folder copied to a temp folder, with the patches applied.
class PatchedConfig
{
public:
    explicit PatchedConfig(const ConfigPatch& patch)
        : folder(patch), game(Configuration::LoadGameConfig(folder.Path())),
          pickUps(Configuration::LoadPickUpConfigs(folder.Path()))
    {
    }

    Core::Testing::PatchedConfigFolder folder;
    std::shared_ptr<const Configuration::GameConfig> game;
    std::shared_ptr<const Configuration::PickUpConfigs> pickUps;
};

/// A field of a fixed size.
class FixedFieldSize : public IFieldSizeProvider
{
public:
    std::int32_t size = 20;
    std::int32_t CurrentFieldSize() const override { return size; }
};

/// Fixture templates: a car that floats (no gravity, no drag) so forces show exactly in its velocity, a skin
/// that doubles the capsules, a shock wave reaching one unit at scale 1 and a plain glove.
inline const std::map<std::string, std::string>& FixtureTemplates()
{
    static const std::map<std::string, std::string> templates = {
        {"FloatingCar", R"({
  "name": "FloatingCar", "layer": 13,
  "components": [
    { "type": "RigidBody", "mass": 2, "useGravity": false, "drag": 0, "angularDrag": 0,
      "freezeRotation": [true, true, true] },
    { "type": "Car", "viewRoot": "ViewRoot", "triggerCollider": "TriggerCapsule",
      "rigidbodyCollider": "BodyCapsule", "carView": "ViewRoot/CarSkinPlaceholder" }
  ],
  "children": [
    { "name": "ViewRoot", "layer": 13,
      "children": [ { "name": "CarSkinPlaceholder", "layer": 13, "components": [ { "type": "CarView" } ] } ] },
    { "name": "TriggerCapsule", "layer": 13,
      "components": [ { "type": "Collider", "shape": "Capsule", "radius": 0.5, "height": 1.8, "axis": 2,
                        "center": [0, 0.4, 0], "isTrigger": true } ] },
    { "name": "BodyCapsule", "layer": 13,
      "components": [ { "type": "Collider", "shape": "Capsule", "radius": 0.4, "height": 1.6, "axis": 2,
                        "center": [0, 0.4, 0] } ] }
  ]
})"},
        {"Skin_Double", R"({
  "name": "Skin_Double",
  "components": [ { "type": "CarView", "multiplicationColliders": 2, "carBodyMesh": "Body" } ],
  "children": [ { "name": "Body", "components": [ { "type": "MeshRenderer", "mesh": { "shape": "Box" },
                                                   "material": { "color": "#FF00FF" } } ] } ]
})"},
        {"ShockWave", R"({ "name": "ShockWave",
  "components": [ { "type": "ShockWave", "meshRenderer": "Ring", "hitRadius": 1, "carLayer": 13 } ],
  "children": [ { "name": "Ring", "components": [ { "type": "MeshRenderer", "mesh": { "shape": "Torus" },
                                                   "material": { "color": "#A8DADC" } } ] } ]
})"},
        {"Glove", R"({ "name": "Glove" })"},
    };
    return templates;
}

/// Stands in for the match's physics step, which steps the cars: every car of the scene steps once per
/// physics step, in creation order (built first in the scene, so before any other component's step).
class CarsStepper : public Engine::Component
{
protected:
    void FixedUpdate() override
    {
        std::vector<Engine::Ref<Car>> cars;
        for (Engine::SceneObject* root : GetScene().RootObjects())
        {
            for (Car* car : root->GetComponentsInChildren<Car>())
            {
                cars.emplace_back(car);
            }
        }
        for (const Engine::Ref<Car>& car : cars)
        {
            if (Car* alive = car.Get(); alive && alive->IsActiveAndEnabled())
            {
                alive->Step();
            }
        }
    }
};

/// A scene with physics, the car templates and the patched configuration.
class CarsTest : public ::testing::Test
{
protected:
    static constexpr float DT = 0.02f;

    /// Loads the configuration with the patch and the templates.
    void Load(const ConfigPatch& patch = {})
    {
        Engine::InitLog();
        config = std::make_unique<PatchedConfig>(patch);
        RegisterGameComponentTypes();
        library = LoadShippedTemplates({"Cars"}, FixtureTemplates());
        library->Install(scene.GetTemplates());
        scene.SetService<Engine::Haptics>(&haptics);
        scene.CreateObject("CarsStepper").AddComponent<CarsStepper>();
    }

    const Configuration::GameConfig& Game() const { return *config->game; }
    const Configuration::CarsConfig& Cars() const { return config->game->CarsConfig(); }
    int Layer(const std::string& which) const
    {
        const auto& layers = config->game->LayersConfig();
        if (which == "car")
        {
            return Cars().CarLayer();
        }
        return which == "hexagon"      ? layers.HexagonLayer()
               : which == "ground"     ? layers.GroundLayer()
               : which == "trampoline" ? layers.TrampolineLayer()
                                       : layers.SafeIslandLayer();
    }

    /// A car of that template at position, set up with the skin and trail.
    Car& MakeCar(const std::string& templateName, const Engine::Vec3& position, bool isPlayer = true,
                 const std::string& skin = "Skin_Pebble",
                 const Configuration::TrailConfigObject* trail = nullptr)
    {
        Engine::SceneObject& object = scene.Instantiate(templateName, position, Engine::Math::Identity());
        Car& car = *object.GetComponent<Car>();
        car.Setup(Game(), isPlayer, skin, trail, nullptr);
        car.SetEventsRecord(matchEvents);
        return car;
    }

    /// A bot of the shipped template at position, facing +z.
    BotCar& MakeBot(const Engine::Vec3& position)
    {
        Engine::SceneObject& object =
            scene.Instantiate(Cars().BotCarPrefab(), position, Engine::Math::Identity());
        BotCar& bot = *object.GetComponent<BotCar>();
        bot.Setup(Game(), false, "Skin_Pebble", nullptr, field, nullptr);
        bot.SetEventsRecord(matchEvents);
        return bot;
    }

    /// A static box (a tile, the ground, a trampoline...) on a layer; size is the full extent.
    Engine::SceneObject& AddBox(const std::string& name, int layer, const Engine::Vec3& centre,
                                const Engine::Vec3& size)
    {
        Engine::SceneObject& box = scene.CreateObject(name);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(centre);
        box.AddComponent<Engine::Collider>(Engine::ShapeDesc::Box(size * 0.5f));
        return box;
    }

    /// Gloves with the shipped gloves settings.
    Bonuses::PickUpInfo Gloves(Bonuses::BoosterType type = Bonuses::BoosterType::Unlimited,
                               int seconds = 5) const
    {
        return Bonuses::PickUpInfo{"PickUp_Gloves", PickUpType::Gloves, type, seconds,
                                   config->pickUps->Find(Configuration::PickUpConfigs::GLOVES_CONFIG)};
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(DT);
        }
    }

    /// Root objects with that name.
    int CountRoots(const std::string& name) const
    {
        int count = 0;
        for (Engine::SceneObject* object : scene.RootObjects())
        {
            count += object->Name() == name ? 1 : 0;
        }
        return count;
    }

    /// Objects with that name shown anywhere in the scene (active in the hierarchy), such as the effects
    /// the scene's EffectPool shows and hides.
    int CountShown(const std::string& name) const
    {
        int count = 0;
        for (Engine::SceneObject* root : scene.RootObjects())
        {
            std::vector<const Engine::Transform*> open{&root->GetTransform()};
            while (!open.empty())
            {
                const Engine::Transform* at = open.back();
                open.pop_back();
                const Engine::SceneObject& object = at->GetSceneObject();
                count += object.Name() == name && object.ActiveInHierarchy() ? 1 : 0;
                open.insert(open.end(), at->Children().begin(), at->Children().end());
            }
        }
        return count;
    }

    // The records and collaborators outlive the scene, whose objects refer to them.
    std::unique_ptr<PatchedConfig> config;
    std::unique_ptr<Engine::TemplateLibrary> library;
    FixedFieldSize field;
    /// The record the cars made by MakeCar and MakeBot publish on, as in one match; null: each its own.
    std::shared_ptr<MatchEvents> matchEvents;
    Engine::Haptics haptics;
    Tarvik::Testing::TestServices services{7};
    Engine::Scene scene;
    Engine::PhysicsScene physics{scene};
};

} // namespace Tarvik::Core::Cars::Testing
