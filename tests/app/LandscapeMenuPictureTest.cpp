// The menu in a portrait and in a landscape window: the car on its stand stays in sight, never behind the
// PLAY button, judged from the drawn frame. The frames are written beside the test (menu-*.png).
#include "Picture.h"
#include "WindowGame.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"
#include "game/Model/Player.h"
#include "support/CaseName.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace App::Testing
{
namespace
{

struct WindowCase
{
    const char* name;
    int width;
    int height;
};

/// Where a world point lands in the window, as fractions from the top-left corner (z: depth, metres).
Engine::Vec3 OnScreen(const Engine::Camera& camera, const Engine::Vec3& point, float aspect)
{
    const Engine::Transform& rig = camera.GetTransform();
    // The conjugate of a unit quaternion is its inverse, so this turns the world offset into the
    // camera's own axes, with z as the depth ahead.
    const Engine::Vec3 local = glm::conjugate(rig.Rotation()) * (point - rig.Position());
    const float halfHeight = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    // With a 90 degree field of view halfHeight is 1, so a point 5 up and 10 ahead lands at 0.5 -
    // 0.5 * 5 / 10 = 0.25 from the top. Behind the camera the division flips the signs, so callers
    // must check z before they trust x and y.
    return {0.5f + 0.5f * local.x / (local.z * halfHeight * aspect),
            0.5f - 0.5f * local.y / (local.z * halfHeight), local.z};
}

// The comparisons are strict: regions that only share an edge do not overlap.
bool Overlap(const Region& a, const Region& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class LandscapeMenuPicture : public WindowGame, public ::testing::WithParamInterface<WindowCase>
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        options.frames = 400;
        // A returning player who has met the car event already: the menu shows no popup.
        beforeRun = [](GameApp& app)
        {
            // The flag is saved before the game runs, so it must go through the same stored
            // profile that the game reads.
            auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
            player->CarEventIsStarted = true;
            player->Save();
        };
    }
};

TEST_P(LandscapeMenuPicture, TheCarOnItsStandIsNotHiddenBehindPlay)
{
    std::optional<Engine::Image> frame;
    Region car, play;
    bool inFront = true;
    int menuFrames = 0;
    ASSERT_EQ(
        Run(
            [&](GameApp& app, const DrawnFrame&)
            {
                // The count rises only while the menu is shown, and the picture is taken on
                // exactly the 30th such frame, so a later call cannot replace it.
                if (!MenuShown() || ++menuFrames != 30)
                {
                    return;
                }
                frame = ReadFrame();
                const Engine::Camera& camera = *Engine::Camera::Main(app.GetScene());
                const Engine::Transform& body =
                    app.GetMeta()->Game().CarsManager().PlayerCar()->GetTransform();
                const float aspect = static_cast<float>(frame->width) / static_cast<float>(frame->height);
                // Starts inside out so that the first corner sets both sides: a corner at x 0.4
                // gives left min(1, 0.4) and right max(0, 0.4), both 0.4.
                car = {1, 1, 0, 0};
                // The corners of a box around the car, wide enough for any turn on its stand.
                for (const float x : {-0.9f, 0.9f})
                {
                    for (const float y : {0.0f, 0.9f})
                    {
                        for (const float z : {-0.9f, 0.9f})
                        {
                            const Engine::Vec3 at = OnScreen(camera, body.TransformPoint({x, y, z}), aspect);
                            // One corner at or behind the camera is enough to clear the flag for
                            // good.
                            inFront = inFront && at.z > 0;
                            car = {std::min(car.left, at.x), std::min(car.top, at.y),
                                   std::max(car.right, at.x), std::max(car.bottom, at.y)};
                        }
                    }
                }
                // Read in the same callback as the frame and the car, so all three describe one
                // moment.
                play = ToRegion(ElementBounds(*FindElement("Screens/MenuScreen/PlayButton")));
                CloseWindow();
            }),
        0);
    ASSERT_TRUE(frame) << "the menu never showed";
    // Written before the checks below, so a failing case still leaves its picture to look at.
    Engine::WritePng(std::string("menu-") + GetParam().name + ".png", *frame);
    ASSERT_EQ(frame->width, GetParam().width);
    ASSERT_EQ(frame->height, GetParam().height);
    ASSERT_TRUE(inFront) << "the car stands in front of the camera";
    EXPECT_GT(car.left, 0.0f) << "the car is inside the window";
    EXPECT_LT(car.right, 1.0f);
    EXPECT_GT(car.top, 0.0f);
    EXPECT_LT(car.bottom, 1.0f);
    EXPECT_FALSE(Overlap(car, play)) << "PLAY (" << play.left << ", " << play.top << ") - (" << play.right
                                     << ", " << play.bottom << ") lies over the car (" << car.left << ", "
                                     << car.top << ") - (" << car.right << ", " << car.bottom << ")";
    const Engine::Color playGreen{0.235f, 0.784f, 0.353f, 1};
    // Judges the pixels as well as the computed boxes; the 2 percent leaves room for a few stray
    // greenish ones.
    EXPECT_LT(Share(*frame, car, Near(playGreen)), 0.02) << "no green of PLAY where the car is";
    // Guards the check above: if PLAY were missing or of another colour, finding no green over the
    // car would prove nothing.
    EXPECT_GT(Share(*frame, play, Near(playGreen)), 0.4) << "PLAY itself is drawn";
}

INSTANTIATE_TEST_SUITE_P(Windows, LandscapeMenuPicture,
                         ::testing::Values(WindowCase{"portrait", 540, 960},
                                           WindowCase{"landscape", 960, 540}),
                         TestSupport::CaseName{});

} // namespace
} // namespace App::Testing
