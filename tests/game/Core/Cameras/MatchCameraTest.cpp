// The match camera in a real match: after the player is out it holds, then follows the first bot left,
// moves on when that bot is out, and stops when none is left. The level block's environment sets the sky.

#include "engine/render/Camera.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Flow/MatchFixture.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace Tarvik::Core
{
namespace
{

using Engine::Vec3;

class MatchCameraTest : public Testing::MatchTest
{
protected:
    Engine::Transform& Rig() const { return camera->GetTransform(); }
    /// Frames until the camera follows a bot again after the player (or the bot it followed) is out.
    void WaitForTheChase()
    {
        const float seconds = config->CameraConfig().CameraMoveToNewTargetDelay() +
                              config->CameraConfig().CameraChasingCurve().LastKeyTime();
        Frames(static_cast<int>(seconds / DT) + 5);
    }
};

TEST_F(MatchCameraTest, AfterThePlayerItFollowsTheFirstBotLeftUntilNoneIsLeft)
{
    StartMatch();
    DropIntoGround(*game->CarsManager().PlayerCar());
    const Vec3 held = Rig().Position();
    Frames(static_cast<int>(config->CameraConfig().CameraMoveToNewTargetDelay() / DT) - 5);
    EXPECT_EQ(camera->Target(), nullptr);
    EXPECT_LT(glm::distance(Rig().Position(), held), 1e-4f) << "holds still while nobody is followed";

    WaitForTheChase();
    ASSERT_TRUE(camera->IsCurrentTarget(Bot(0).GetTransform()));
    EXPECT_FALSE(camera->MoveToNewTargetInProgress());

    DropIntoGround(Bot(0));
    ASSERT_GT(BotsCount(), 0);
    EXPECT_TRUE(camera->IsCurrentTarget(Bot(0).GetTransform())) << "the next first bot, at once";
    EXPECT_FALSE(camera->MoveToNewTargetInProgress()) << "no hold this time: it follows on smoothly";
    const auto gap = [this]
    { return glm::distance(Rig().Position(), Bot(0).GetTransform().TransformPoint(camera->TargetOffset())); };
    const float before = gap();
    Frames(100);
    EXPECT_LT(gap(), std::min(before, 3.0f));

    for (int drops = 0; drops < 10 && BotsCount() > 1; ++drops)
    {
        DropIntoGround(Bot(0));
    }
    ASSERT_EQ(BotsCount(), 1);
    // The last bot is stopped where it stands; its tile dropping away takes it out.
    game->Events().CarFallOut.Raise(Bot(0));
    ASSERT_EQ(BotsCount(), 0);
    EXPECT_FALSE(camera->MoveToNewTargetInProgress()) << "stopped";
    Frames(1); // the bot is destroyed at the end of this frame
    EXPECT_EQ(camera->Target(), nullptr);
    const Vec3 last = Rig().Position();
    Frames(50);
    EXPECT_LT(glm::distance(Rig().Position(), last), 1e-4f);
}

TEST_F(MatchCameraTest, EachLevelBlocksEnvironmentHasItsOwnSky)
{
    Build();
    Engine::Camera& view = camera->GetSceneObject().AddComponent<Engine::Camera>();
    std::set<std::tuple<float, float, float>> skies;
    for (const auto& level : config->GameFieldConfig().Levels())
    {
        SCOPED_TRACE(level.Environment);
        game->Setup(level);
        Frames(1);
        const Engine::ObjectSpec* environment = templates->Find(level.Environment);
        ASSERT_NE(environment, nullptr);
        const Engine::Color* sky = environment->FindComponent<Engine::Color>("SkyColor");
        ASSERT_NE(sky, nullptr);
        const Engine::Color& clear = view.ClearColor();
        EXPECT_FLOAT_EQ(clear.r, sky->r);
        EXPECT_FLOAT_EQ(clear.g, sky->g);
        EXPECT_FLOAT_EQ(clear.b, sky->b);
        skies.emplace(clear.r, clear.g, clear.b);
    }
    EXPECT_EQ(skies.size(), config->GameFieldConfig().Levels().size());
}

} // namespace
} // namespace Tarvik::Core
