// The match camera as a player sees it on a portrait phone: the shipped camera, placed as the scene places
// it, keeps the player's car in the middle of the screen through a held turn, and shows a fall from above
// the tiles as the car drops away into the depth.

#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Flow/MatchFixture.h"
#include "support/CaseName.h"

#include <algorithm>
#include <cmath>

namespace Tarvik::Core::Testing
{
namespace
{

using Engine::Vec2;
using Engine::Vec3;

constexpr float ASPECT = 540.0f / 960.0f; ///< the game's portrait window, width over height

/// The shipped camera template's place and vertical field of view.
struct ShippedCamera
{
    Vec3 position{0};
    float fieldOfView = 0; ///< degrees
};

ShippedCamera ReadShippedCamera()
{
    const auto json = nlohmann::json::parse(
        Engine::Testing::ReadBytes(ShippedDataFolder() / "templates" / "Cameras" / "MainCamera.json"));
    ShippedCamera camera;
    const auto& p = json.at("position");
    camera.position = Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    for (const auto& component : json.at("components"))
    {
        if (component.at("type") == "Camera")
        {
            camera.fieldOfView = component.at("fieldOfView").get<float>();
        }
    }
    return camera;
}

/// A match on a solid field with the shipped car and camera; no bots.
class FollowCameraFramingTest : public MatchTest
{
protected:
    void Start(int fieldSize)
    {
        view = ReadShippedCamera();
        ASSERT_GT(view.fieldOfView, 0.0f);
        cameraPlace = view.position;
        const auto shipped = Configuration::LoadGameConfig(ShippedDataFolder() / "config");
        StartMatch({{"CarsConfig",
                     {{"maxVelocity", shipped->CarsConfig().MAXVelocity()},
                      {"yaw", shipped->CarsConfig().Yaw()},
                      {"yawAcceleration", shipped->CarsConfig().YawAcceleration()},
                      {"yawDeceleration", shipped->CarsConfig().YawDeceleration()}}},
                    {"GameFieldConfig", {{"fieldSize", fieldSize}}},
                    {"BotsConfig", {{"botsCount", 0}}}});
    }
    /// Where a world point lands on the screen, -1 .. 1 across each axis (x right, y up); z is the depth in
    /// front of the camera, world units.
    Vec3 Project(const Vec3& point) const
    {
        const Engine::Transform& rig = camera->GetTransform();
        const Vec3 local = glm::conjugate(rig.Rotation()) * (point - rig.Position());
        const float halfHeight = std::tan(glm::radians(view.fieldOfView) * 0.5f);
        return Vec3(local.x / (local.z * halfHeight * ASPECT), local.y / (local.z * halfHeight), local.z);
    }
    Cars::Car* Player() const { return game->CarsManager().PlayerCar(); }

    ShippedCamera view;
};

struct HeldTurn
{
    const char* name;
    float direction; ///< the held stick
};

class HeldTurnFraming : public FollowCameraFramingTest, public ::testing::WithParamInterface<HeldTurn>
{
};

TEST_P(HeldTurnFraming, KeepsTheCarInTheMiddleSixtyPercentOfTheWidth)
{
    Start(40);
    Frames(static_cast<int>(1.0f / DT));
    float widest = 0;
    for (int step = 0; step < static_cast<int>(3.0f / DT); ++step)
    {
        game->TurnPlayerCar(GetParam().direction);
        Frames(1);
        const Vec3 onScreen = Project(Player()->GetTransform().Position());
        ASSERT_GT(onScreen.z, 0.0f) << "the car is in front of the camera";
        widest = std::max(widest, std::abs(onScreen.x));
        EXPECT_LT(std::abs(onScreen.y), 1.0f) << "the car stays on the screen vertically";
    }
    EXPECT_LE(widest, 0.6f) << "the share of the half width from the centre the car reached";
    EXPECT_GT(widest, 0.02f) << "the turn shows: the camera trails the car a little";
}

INSTANTIATE_TEST_SUITE_P(BothWays, HeldTurnFraming,
                         ::testing::Values(HeldTurn{"right", 1.0f}, HeldTurn{"left", -1.0f}),
                         TestSupport::CaseName{});

TEST_F(FollowCameraFramingTest, AFallIsWatchedFromAboveTheTilesAsTheCarDropsAway)
{
    Start(12);
    const float tiles = config->GameFieldConfig().FieldHeight();
    float lowestCamera = 1e9f;
    float deepestSeen = 1e9f;
    int framesFalling = 0;
    for (int frame = 0; frame < static_cast<int>(8.0f / DT) && Player() != nullptr; ++frame)
    {
        Frames(1);
        lowestCamera = std::min(lowestCamera, camera->GetTransform().Position().y);
        const Cars::Car* car = Player();
        if (car == nullptr)
        {
            break;
        }
        const Vec3 at = car->GetTransform().Position();
        if (at.y < tiles - 0.5f)
        {
            ++framesFalling;
            const Vec3 onScreen = Project(at);
            EXPECT_GT(onScreen.z, 0.0f);
            EXPECT_LT(std::abs(onScreen.x), 1.0f) << "the falling car stays on the screen";
            EXPECT_LT(std::abs(onScreen.y), 1.0f) << "the falling car stays on the screen";
            deepestSeen = std::min(deepestSeen, at.y);
        }
    }
    ASSERT_EQ(Player(), nullptr) << "the car drove off the edge and is out";
    EXPECT_GE(lowestCamera, tiles + 1.0f) << "the camera never goes down to the tiles";
    EXPECT_LE(deepestSeen, tiles - 8.0f) << "the drop reads as depth";
    EXPECT_LE(static_cast<float>(framesFalling) * DT, 2.0f) << "a short shot, seconds";
    const Vec3 held = camera->GetTransform().Position();
    Frames(10);
    EXPECT_LT(glm::distance(camera->GetTransform().Position(), held), 1e-3f) << "it holds where it watched";
}

TEST_F(FollowCameraFramingTest, AfterAFallTheCameraKeepsLookingAtWhereTheCarWent)
{
    Start(12);
    const float tiles = config->GameFieldConfig().FieldHeight();
    Vec3 exit{0};
    for (int frame = 0; frame < static_cast<int>(8.0f / DT) && Player() != nullptr; ++frame)
    {
        Frames(1);
        if (const Cars::Car* car = Player();
            car != nullptr && car->GetTransform().Position().y >= tiles - 0.5f)
        {
            exit = car->GetTransform().Position();
        }
    }
    ASSERT_EQ(Player(), nullptr) << "the car drove off the edge and is out";
    // The shot the player sees until the end screen: the camera holds above the tiles and looks at the spot
    // where the car left the field, not straight down onto the tiles under it.
    for (int frame = 0; frame < static_cast<int>(3.0f / DT); ++frame)
    {
        Frames(1);
        const Engine::Transform& rig = camera->GetTransform();
        EXPECT_GE(rig.Position().y, tiles + 1.0f) << "above the tile layer";
        const float downward = glm::degrees(std::asin(std::clamp(-rig.Forward().y, -1.0f, 1.0f)));
        EXPECT_LT(downward, 60.0f) << "a view across the field, degrees below the horizon";
        const Vec3 spot = Project(exit);
        EXPECT_GT(spot.z, 0.0f);
        EXPECT_LT(std::abs(spot.x), 0.6f) << "the spot where the car went is near the middle";
        EXPECT_LT(std::abs(spot.y), 0.6f) << "the spot where the car went is near the middle";
    }
}

} // namespace
} // namespace Tarvik::Core::Testing
