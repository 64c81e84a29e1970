/*
 * Checks a camera that follows a car at a fixed offset and, when told to, holds still, asks for
 * another target and chases it along a configured curve. Build sets up the camera with short,
 * round settings, and the tests then step the scene and compare positions. The order under test is
 * StayBeforeChasing, a one second delay, the AskForNewBotTarget event, ChaseBotTarget from its
 * handler, and plain following once the curve has run out. MoveToNewTargetInProgress is true from
 * the question until that handover or until a started chase is stopped.
 */
#include "game/Core/FollowCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/ConfigFolder.h"
#include "game/Configuration/ConfigLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

namespace Tarvik::Core
{
namespace
{

using Engine::Vec3;

class FollowCameraTest : public ::testing::Test
{
protected:
    /// A camera 6 behind and 3 above the world origin, with the given chase curve.
    void Build(const nlohmann::ordered_json& chasingCurve)
    {
        // The edit has to come before the load below, since the camera receives the loaded
        // configuration. Each curve entry is a time in seconds and a value.
        folder.Edit("CameraConfig.json",
                    [&chasingCurve](nlohmann::ordered_json& json)
                    {
                        json["cameraStickiness"] = 5.0;
                        json["cameraChasingCurve"] = chasingCurve;
                        json["cameraRotationStickiness"] = 0.1;
                        json["cameraMoveToNewTargetDelay"] = 1.0;
                        json["cameraMinHeight"] = -100.0; // these cars drive at the world's origin
                    });
        config = Configuration::LoadGameConfig(folder.Path());
        player = &scene.CreateObject("Player").GetTransform();
        bot = &scene.CreateObject("Bot").GetTransform();
        bot->SetPosition(Vec3(10, 0, 10));
        auto& object = scene.CreateObject("Camera");
        // The camera must stand here before it gets its target and set-up: with the player at the
        // origin, this position becomes the offset (0, 3, -6) that it keeps.
        object.GetTransform().SetPosition(Vec3(0, 3, -6));
        camera = &object.AddComponent<FollowCamera>();
        camera->SetTarget(*player);
        camera->Setup(config->CameraConfig());
    }
    void RunSeconds(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame count, so a quotient such as 44.999 for 0.9 s
        // still gives 45 frames and not 44.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
        {
            scene.Frame(0.02f);
        }
    }
    Vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    // Members are destroyed in reverse order, so the scene and its camera go before the
    // configuration. The raw pointers refer to objects owned by the scene and must not be used
    // once those are destroyed.
    Configuration::Testing::ConfigFolder folder;
    std::shared_ptr<const Configuration::GameConfig> config;
    Engine::Scene scene;
    Engine::Transform* player = nullptr;
    Engine::Transform* bot = nullptr;
    FollowCamera* camera = nullptr;
};

MATCHER_P(Near, expected, glm::to_string(expected))
{
    // Compares the length of the whole difference, not each axis, with a tolerance of a thousandth
    // of a unit.
    return glm::length(arg - expected) < 1e-3f;
}

TEST_F(FollowCameraTest, KeepsTheOffsetInTheCarsFrameSmoothedPerPhysicsStep)
{
    Build(nlohmann::ordered_json::array({{0.0, 1.0}, {1.0, 1.0}}));
    EXPECT_THAT(camera->TargetOffset(), Near(Vec3(0, 3, -6)));
    const Engine::Transform& self = camera->GetTransform();
    // The player is at the origin, so the negated camera position points from the camera to the
    // player. A level view from (0, 3, -6) would give atan(3 / 6), about 26.6 degrees.
    EXPECT_NEAR(camera->DeltaAngleX(), Engine::Math::Angle(self.Forward(), -self.Position()), 1e-3f)
        << "measured after the set-up's follow step";
    EXPECT_GT(camera->DeltaAngleX(), 20.0f);

    player->SetPositionAndRotation(Vec3(4, 0, 0), Engine::Math::Euler(Vec3(0, 90, 0)));
    const Vec3 start = CameraPosition();
    const Vec3 destination = Vec3(4, 0, 0) + Vec3(-6, 3, 0); // the offset turned with the car
    scene.Frame(0.02f);
    // From (0, 3, -6) towards (-2, 3, 0), a tenth of the way is (-0.2, 3, -5.4).
    EXPECT_THAT(CameraPosition(), Near(start + (destination - start) * 0.1f)) << "5 per second x 0.02 s";

    // 150 steps each leave 0.9 of the distance, which makes the rest far smaller than the
    // matcher's tolerance.
    RunSeconds(3);
    EXPECT_THAT(CameraPosition(), Near(destination));
    // The camera aims one unit above the car. Aiming at the car's own position would be about 8
    // degrees off and fail the 0.999 limit.
    const Vec3 look = glm::normalize(Vec3(4, 1, 0) - destination);
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), look), 0.999f);
}

TEST_F(FollowCameraTest, HoldsThenAsksAndStaysStillWhenNoBotIsChased)
{
    Build(nlohmann::ordered_json::array({{0.0, 1.0}, {1.0, 1.0}}));
    int asked = 0;
    camera->AskForNewBotTarget.Add([&asked] { ++asked; });
    scene.Destroy(player->GetSceneObject());
    camera->StayBeforeChasing();
    // The two runs end at 0.9 s and 1.1 s, on either side of the 1 s delay, so a frame of rounding
    // cannot change the result.
    RunSeconds(0.9f);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(camera->MoveToNewTargetInProgress());
    RunSeconds(0.2f);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(camera->MoveToNewTargetInProgress());

    // The handler only counts and names no bot, so the camera is still waiting for an answer.
    // Stopping ends a chase, not this wait.
    camera->StopChasingTarget(); // no chase was ever started: nothing changes
    EXPECT_TRUE(camera->MoveToNewTargetInProgress());
    const Vec3 held = CameraPosition();
    RunSeconds(1);
    EXPECT_THAT(CameraPosition(), Near(held));
}

TEST_F(FollowCameraTest, ChasesTheNamedBotAlongTheCurveThenFollowsIt)
{
    Build(nlohmann::ordered_json::array({{0.0, 0.05}, {1.0, 1.0}}));
    camera->AskForNewBotTarget.Add([this] { camera->ChaseBotTarget(*bot); });
    scene.Destroy(player->GetSceneObject());
    camera->StayBeforeChasing();
    // The delay takes 1 s of this, which leaves the chase about 0.1 s old. The bot already counts
    // as the current target while the camera is still on its way.
    RunSeconds(1.1f);
    ASSERT_TRUE(camera->IsCurrentTarget(*bot));
    EXPECT_TRUE(camera->MoveToNewTargetInProgress());

    RunSeconds(1.1f);
    EXPECT_FALSE(camera->MoveToNewTargetInProgress());
    // The bot is not rotated, so the expected place is (10, 0, 10) + (0, 3, -6) = (10, 3, 4).
    EXPECT_THAT(CameraPosition(), Near(bot->TransformPoint(camera->TargetOffset())));
}

TEST_F(FollowCameraTest, AChaseCurveEndingAtZeroHandsOverAtOnce)
{
    // The only key lies at time 0, so the chase has no length and following must begin without
    // waiting for a later key.
    Build(nlohmann::ordered_json::array({{0.0, 1.0}}));
    camera->AskForNewBotTarget.Add([this] { camera->ChaseBotTarget(*bot); });
    camera->StayBeforeChasing();
    RunSeconds(1.1f);
    EXPECT_TRUE(camera->IsCurrentTarget(*bot));
    EXPECT_FALSE(camera->MoveToNewTargetInProgress());
}

TEST_F(FollowCameraTest, ABotLostMidChaseLeavesTheCameraHoldingUntilStopped)
{
    Build(nlohmann::ordered_json::array({{0.0, 0.05}, {1.0, 1.0}}));
    camera->AskForNewBotTarget.Add([this] { camera->ChaseBotTarget(*bot); });
    camera->StayBeforeChasing();
    // About 0.3 s into the one second curve, so the bot disappears while the chase is running.
    RunSeconds(1.3f);
    scene.Destroy(bot->GetSceneObject());
    // This runs past the time at which the curve would have ended: without its target the chase
    // does not finish by itself, and the flag stays set until StopChasingTarget.
    RunSeconds(1.5f);
    EXPECT_TRUE(camera->MoveToNewTargetInProgress());
    camera->StopChasingTarget();
    EXPECT_FALSE(camera->MoveToNewTargetInProgress());
}

} // namespace
} // namespace Tarvik::Core
