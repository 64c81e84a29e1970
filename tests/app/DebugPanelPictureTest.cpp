// The debug panel as a tester sees it in the window: opened with F1 over the menu, pressed with the mouse
// through the window's own events, drawn on top of the interface in the game's navy with its blue and red
// buttons. The frame is also written beside the test (debug-panel.png) to be looked at.
#include "Picture.h"
#include "WindowGame.h"

#include "engine/debugui/DebugOverlay.h"
#include "game/Debug/DebugPanel.h"
#include "game/Model/Player.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace App::Testing
{
namespace
{

/// The item's rectangle as fractions of a window of this size.
Region RegionOf(const Engine::ItemBox& box, Engine::Vec2 window)
{
    return {box.min.x / window.x, box.min.y / window.y, box.max.x / window.x, box.max.y / window.y};
}

class DebugPanelPicture : public WindowGame
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        options.cheats = true;
        options.frames = 400;
    }
};

TEST_F(DebugPanelPicture, F1ShowsThePanelOverTheMenuAndItsButtonsTakeTheMouse)
{
    std::optional<Engine::Image> picture;
    std::optional<Engine::ItemBox> add, reset, coinsField, close;
    std::int32_t coinsBefore = 0, coinsAfter = 0;
    bool menuTookTheClick = false;
    int menuFrames = 0;
    const std::string addId = Tarvik::Debug::DebugPanel::StepId("SoftMoney", 1000);
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      if (!MenuShown())
                      {
                          return;
                      }
                      ++menuFrames;
                      Engine::DebugOverlay& panel = app.GetDebugOverlay();
                      if (menuFrames == 20)
                      {
                          KeyEvent(SDL_SCANCODE_F1, true);
                      }
                      else if (menuFrames == 21)
                      {
                          KeyEvent(SDL_SCANCODE_F1, false);
                      }
                      else if (menuFrames == 40)
                      {
                          ASSERT_TRUE(panel.IsOpen()) << "F1 opened the panel";
                          picture = ReadFrame();
                          add = panel.ItemRect(addId);
                          reset = panel.ItemRect("ResetSave");
                          coinsField = panel.ItemRect("SoftMoney");
                          close = panel.ItemRect(Tarvik::Debug::DebugPanel::CLOSE_ID);
                          ASSERT_TRUE(add && reset && coinsField && close);
                          coinsBefore = app.GetMeta()->Player().SoftMoney();
                          ClickAt(add->Center(), true);
                      }
                      else if (menuFrames == 41)
                      {
                          ClickAt(add->Center(), false);
                      }
                      else if (menuFrames == 50)
                      {
                          coinsAfter = app.GetMeta()->Player().SoftMoney();
                          menuTookTheClick = !MenuShown();
                          CloseWindow();
                      }
                  }),
              0);
    ASSERT_TRUE(picture) << "the panel was never drawn";
    Engine::WritePng("debug-panel.png", *picture);
    EXPECT_EQ(coinsAfter, coinsBefore + 1000) << "the +1000 button took the mouse's click";
    EXPECT_FALSE(menuTookTheClick);

    const Engine::Vec2 window{static_cast<float>(picture->width), static_cast<float>(picture->height)};
    const Engine::Color navy{0.08f, 0.13f, 0.24f};
    const Region body{0.05f, coinsField->min.y / window.y, 0.95f, close->max.y / window.y};
    EXPECT_GT(Share(*picture, body, Near(navy, 30)), 0.4) << "the panel's navy covers the menu under it";
    EXPECT_GT(Share(*picture, RegionOf(*reset, window), ShadeOf({0.78f, 0.20f, 0.18f})), 0.5)
        << "the reset button is red";
    EXPECT_GT(Share(*picture, RegionOf(*add, window), ShadeOf({0.16f, 0.44f, 0.86f})), 0.4)
        << "a quick button is blue";
    EXPECT_GT(Share(*picture, RegionOf(*add, window), Near(Engine::Color::White(), 60)), 0.03)
        << "its label is written";
}

} // namespace
} // namespace App::Testing
