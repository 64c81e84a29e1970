#pragma once
// The shipped camera template (follow camera and garage camera on one camera) in a real scene, with the
// shipped camera record, looking at a stand-in for the player's car where the menu puts it.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/Configuration/CameraConfig.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/GameConfig.h"
#include "game/Core/FollowCamera.h"
#include "game/Core/MoveAroundCamera.h"
#include "game/GameComponentTypes.h"
#include "game/Support/ShippedData.h"

#include <glm/gtx/string_cast.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace Tarvik::Core::Testing
{

MATCHER_P2(NearVec, expected, tolerance, glm::to_string(expected))
{
    return glm::length(arg - expected) < tolerance;
}

class CameraRigTest : public ::testing::Test
{
protected:
    static constexpr float DT = 0.02f;

    /// Loads the templates and the (patched) configuration, puts the car where the menu puts it and the
    /// camera from its template, sets both cameras up and lets the follow camera settle.
    void Build(const ConfigPatch& patch = {})
    {
        Engine::InitLog();
        RegisterGameComponentTypes();
        library = LoadShippedTemplates({"Cameras"});
        library->Install(scene.GetTemplates());
        const PatchedConfigFolder folder(patch);
        config = Configuration::LoadGameConfig(folder.Path());
        car = &scene.CreateObject("PlayerCar").GetTransform();
        car->SetPosition(Engine::Vec3(0, config->GameFieldConfig().FieldHeight(),
                                      -config->BotsConfig().BotsSpawnRadius()));
        Engine::SceneObject& rig = scene.Instantiate("MainCamera");
        follow = rig.GetComponent<FollowCamera>();
        garage = rig.GetComponent<MoveAroundCamera>();
        ASSERT_NE(follow, nullptr);
        ASSERT_NE(garage, nullptr);
        follow->SetTarget(*car);
        follow->Setup(Camera());
        garage->Setup(*car, Camera());
        Frames(150);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(DT);
        }
    }
    /// Frames until no flight runs; the count (at most 1000).
    int FramesUntilLanded()
    {
        int frames = 0;
        while (garage->IsFlying() && frames < 1000)
        {
            scene.Frame(DT);
            ++frames;
        }
        return frames;
    }
    const Configuration::CameraConfig& Camera() const { return config->CameraConfig(); }
    Engine::Transform& Rig() const { return follow->GetTransform(); }
    Engine::Vec3 Position() const { return Rig().Position(); }
    /// The curves' extra offset at time t.
    Engine::Vec3 Motion(float t) const
    {
        return {Camera().XMotionCurve().Evaluate(t), Camera().YMotionCurve().Evaluate(t),
                Camera().ZMotionCurve().Evaluate(t)};
    }

    // The records and templates outlive the scene, whose objects refer to them.
    std::shared_ptr<const Configuration::GameConfig> config;
    std::unique_ptr<Engine::TemplateLibrary> library;
    Engine::Scene scene;
    Engine::Transform* car = nullptr;
    FollowCamera* follow = nullptr;
    MoveAroundCamera* garage = nullptr;
};

} // namespace Tarvik::Core::Testing
