// What the window shows, judged from the drawn frames: the arena, the player's car, the interface's text,
// tiles that change colour under the cars, and a canvas that follows the window's size.
#include "Picture.h"
#include "WindowGame.h"

#include "engine/platform/Display.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/Model/Player.h"
#include "game/UI/GameScreen.h"

namespace App::Testing
{
namespace
{

// Searches depth first and tests the root before its children, so the first match in that order
// wins when several objects share a name. It returns null when nothing matches, so callers test
// the result before using it.
Engine::SceneObject* FindNamed(Engine::SceneObject& root, const std::string& name)
{
    if (root.Name() == name)
    {
        return &root;
    }
    for (Engine::Transform* child : root.GetTransform().Children())
    {
        if (Engine::SceneObject* found = FindNamed(child->GetSceneObject(), name))
        {
            return found;
        }
    }
    return nullptr;
}

/// The element's rectangle in the picture, as fractions of the window.
Region RegionOf(const Engine::SceneObject& element)
{
    // Needs a live ScreenController with a canvas, so this is called from inside a frame callback,
    // while the game still runs.
    auto* controller = Tarvik::UI::Common::ScreenController::Instance();
    const Engine::UI::Canvas& canvas = *controller->Canvas();
    const Engine::UI::Rect rect = element.GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const Engine::Vec2 a = canvas.CanvasToScreen(rect.min), b = canvas.CanvasToScreen(rect.min + rect.size);
    const Engine::Vec2 screen = canvas.ScreenSize();
    // Min and max put each axis in order, whichever way the canvas axes run against the window's:
    // left is at most right, top at most bottom. A label from x 135 to 405 in a window 540 wide
    // gives 0.25 to 0.75.
    return {std::min(a.x, b.x) / screen.x, std::min(a.y, b.y) / screen.y, std::max(a.x, b.x) / screen.x,
            std::max(a.y, b.y) / screen.y};
}

TEST_F(WindowGame, MenuShowsTheArenaThePlayersCarAndThePlayLabel)
{
    // A vivid skin, so the car cannot be mistaken for the pale tiles.
    beforeRun = [](GameApp& app)
    {
        // The player loaded here is a local of the hook, so the skin and the flag reach the game
        // only through the Save at the end.
        auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
        player->Skin = "Skin_Comet";
        player->AddCarSkin("Skin_Comet");
        // Past its first menu: the car event's introduction does not cover the menu.
        player->CarEventIsStarted = true;
        player->Save();
    };
    options.frames = 300;
    std::optional<Engine::Image> picture;
    Region label;
    Engine::Color labelColour, buttonColour, bodyColour;
    int menuFrames = 0;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      // A few frames on the menu let the camera and the screen settle.
                      if (picture || !MenuShown() || ++menuFrames < 10)
                      {
                          return;
                      }
                      // Reached on the tenth frame that shows the menu, since the counter moves
                      // only on those. Filling picture also shuts the guard above, so a later
                      // callback cannot replace it.
                      picture = ReadFrame();
                      auto* screen = Tarvik::UI::Common::ScreenController::Instance()->CurrentScreen();
                      // Places and colours are copied in the same callback as the picture, so they
                      // describe the very frame that is judged after Run returns.
                      Engine::SceneObject* button = FindNamed(screen->GetSceneObject(), "PlayButton");
                      Engine::SceneObject* text = button ? FindNamed(*button, "Label") : nullptr;
                      // A failed ASSERT inside the lambda leaves only the lambda: CloseWindow is
                      // then not reached, and the checks after Run still execute.
                      ASSERT_NE(text, nullptr);
                      label = RegionOf(*text);
                      labelColour = text->GetComponent<Engine::UI::Text>()->Color();
                      buttonColour = button->GetComponent<Engine::UI::Image>()->Color();
                      auto* car = app.GetMeta()->Game().CarsManager().PlayerCar();
                      ASSERT_NE(car, nullptr);
                      Engine::SceneObject* body = FindNamed(car->GetSceneObject(), "Body");
                      ASSERT_NE(body, nullptr);
                      // The expected colour comes from the material the car is drawn with, so the
                      // test need not repeat the skin's own colour.
                      bodyColour = body->GetComponent<Engine::MeshRenderer>()->DrawnMaterial()->color;
                      CloseWindow();
                  }),
              0);
    ASSERT_TRUE(picture) << "the menu never showed";
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);
    EXPECT_GT(Share(*picture, {}, PaleAs(TileColour(false))), 0.25) << "the arena fills much of the frame";
    // In a 540 by 960 picture this region spans x 162 to 378 and y 384 to 768, or 82944 pixels, so
    // more than about 1659 of them must have the car's shade. The top quarter below holds 129600
    // pixels and must have fewer than 648.
    EXPECT_GT(Share(*picture, {0.3f, 0.4f, 0.7f, 0.8f}, ShadeOf(bodyColour)), 0.02)
        << "the player's car sits in the lower middle";
    EXPECT_LT(Share(*picture, {0.0f, 0.0f, 1.0f, 0.25f}, ShadeOf(bodyColour)), 0.005)
        << "and not up at the top";
    // Both shares are taken inside the label's rectangle: the button's colour must fill over half
    // of it as background, while thin letters need only 1.5 percent.
    EXPECT_GT(Share(*picture, label, Near(buttonColour)), 0.5) << "the play button is drawn";
    EXPECT_GT(Share(*picture, label, Near(labelColour)), 0.015) << "and its label on it";
}

TEST_F(WindowGame, DemoColoursTheTilesTheCarsTouch)
{
    options.demo = true;
    options.frames = 2400;
    const auto touched = ShadeOf(TileColour(true), 0.1f);
    // A share cannot be negative, so -1 means the menu has not been measured yet. It limits the
    // menu reading to one frame and lets the check at the end tell "never seen" from "seen with no
    // touched tile".
    double menuShare = -1, matchShare = 0;
    int matchFrames = 0;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      if (menuShare < 0 && MenuShown())
                      {
                          menuShare = Share(ReadFrame(), {}, touched);
                      }
                      // Every half second of the match the frame is looked at, until tiles have coloured.
                      if (!Playing(app) || ++matchFrames % 30 != 0)
                      {
                          return;
                      }
                      // The largest share so far is kept, so a later frame that shows fewer
                      // coloured tiles cannot undo an earlier reading.
                      matchShare = std::max(matchShare, Share(ReadFrame(), {}, touched));
                      if (matchShare > 0.01)
                      {
                          CloseWindow();
                      }
                  }),
              0);
    ASSERT_GE(menuShare, 0) << "the menu never showed";
    EXPECT_LT(menuShare, 0.002) << "no tile is touched before the match";
    // Separates a match that never began from one whose tiles stayed pale; both would leave
    // matchShare at 0.
    EXPECT_GT(matchFrames, 0) << "the demo never started a match";
    EXPECT_GT(matchShare, 0.01) << "touched tiles take the touched colour";
}

TEST_F(WindowGame, CanvasFollowsTheWindowSize)
{
    options.frames = 60;
    // Zero sizes make the final comparisons fail if the fifth frame never comes.
    Engine::Vec2 canvasSize{0}, displaySize{0};
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame& frame)
                  {
                      if (frame.index == 2)
                      {
                          // SDL returns the window of the GL context current on the calling
                          // thread, so the callback has to run on the thread that draws. The new
                          // size is read two frames later, which leaves a whole frame in between
                          // for the resize to pass through the game.
                          SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 720, 800);
                      }
                      else if (frame.index == 4)
                      {
                          displaySize = app.GetDisplay().Size();
                          canvasSize =
                              Tarvik::UI::Common::ScreenController::Instance()->Canvas()->ScreenSize();
                          CloseWindow();
                      }
                  }),
              0);
    EXPECT_EQ(displaySize, Engine::Vec2(720, 800));
    EXPECT_EQ(canvasSize, Engine::Vec2(720, 800));
}

} // namespace
} // namespace App::Testing
